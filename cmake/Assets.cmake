# The game's pictures and sounds in img/, made by tools/assets and installed with the game.
set(quellbrand_assets
  p1tankU.gif p1tankD.gif p1tankL.gif p1tankR.gif
  enemy1U.gif enemy1D.gif enemy1L.gif enemy1R.gif
  enemymissile.gif steels.gif
  blast0.gif blast1.gif blast2.gif blast3.gif blast4.gif
  start.wav fire.wav hit.wav)
