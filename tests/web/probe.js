// Put into the page by the checks once it has loaded, before the click that
// starts the game: keeps what the page logs (WebKit's driver has no console
// log, nor has Chromium's for a frame), the loudest sample the game sends to
// the sound output, and the time from the click to the first frame.
(() => {
  if (window.probe)
    return;
  const probe = window.probe = {lines: [], errors: [], peak: 0, firstFrameMs: null};

  for (const [name, kept] of [['log', probe.lines], ['error', probe.errors]]) {
    const original = console[name].bind(console);
    console[name] = (...values) => {
      kept.push(values.map(String).join(' '));
      original(...values);
    };
  }

  // Whatever the game connects to a context's output passes through one
  // analyser first. Its window holds more than a look's interval of samples,
  // so no sample goes unseen.
  const LOOK_MS = 100;
  const analysers = new Map();
  const connect = AudioNode.prototype.connect;
  function analyserBefore(output) {
    if (!analysers.has(output)) {
      const analyser = output.context.createAnalyser();
      analyser.fftSize = 32768;
      connect.call(analyser, output);
      const samples = new Float32Array(analyser.fftSize);
      setInterval(() => {
        analyser.getFloatTimeDomainData(samples);
        for (const sample of samples)
          probe.peak = Math.max(probe.peak, Math.abs(sample));
      }, LOOK_MS);
      analysers.set(output, analyser);
    }
    return analysers.get(output);
  }
  AudioNode.prototype.connect = function(target, ...rest) {
    if (target instanceof AudioDestinationNode)
      return connect.call(this, analyserBefore(target), ...rest);
    return connect.call(this, target, ...rest);
  };

  // The game's sleeps are the browser's timers: how many it sets against the
  // frames it shows tells how often it hands the browser its turn.
  probe.timers = 0;
  probe.frames = 0;
  const setTimer = window.setTimeout;
  window.setTimeout = function(...args) {
    probe.timers++;
    return setTimer.apply(this, args);
  };
  // A frame is a present, however many bands of it reach the canvas. What the
  // bands cover is summed, and each put of the whole canvas counted.
  Object.defineProperty(probe, 'frames', {
    get: () => (window.Module && Module.canvasPresenter ? Module.canvasPresenter.frames : 0),
  });
  probe.putArea = 0;
  probe.wholePuts = 0;
  const putImage = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function(image, x, y, ...dirty) {
    const [, , width, height] = dirty.length ? dirty : [0, 0, image.width, image.height];
    probe.putArea += width * height;
    if (width === this.canvas.width && height === this.canvas.height)
      probe.wholePuts++;
    return putImage.call(this, image, x, y, ...dirty);
  };

  // The first frame has the status line, red on black, in the field's corner,
  // where only a small look is taken so the timing costs the game little.
  const context = document.getElementById('canvas').getContext('2d');
  document.getElementById('overlay').addEventListener('click', () => {
    const clicked = performance.now();
    const look = () => {
      const pixels = context.getImageData(0, 0, 200, 40).data;
      if (pixels.some((value, i) => i % 4 === 0 && value > 128))
        probe.firstFrameMs = performance.now() - clicked;
      else
        requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  }, {capture: true});
})();
