// The three sounds, synthesised from oscillators, envelopes and filtered
// noise. No library maths is used for the signal itself (sine and decay are
// computed here), so the samples come out the same on any machine.
#include "Assets.h"
#include "Noise.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

constexpr int sampleRate = 22050;
constexpr float peakLevel = 0.78f; // of full scale: headroom for the mixer

int samplesIn(float seconds) {
    return static_cast<int>(seconds * sampleRate + 0.5f);
}

// sin(2 pi turns) to within about 0.001: a parabola per half wave, then a
// second parabola that corrects its shape.
float sine(double turns) {
    const auto x = static_cast<float>(turns - std::floor(turns + 0.5)); // -0.5 .. 0.5
    const float rough = 8 * x - 16 * x * std::fabs(x);
    return 0.225f * (rough * std::fabs(rough) - rough) + rough;
}

// Per-sample factor for a decay to 1/e in `seconds` (1 - x is e^-x to well
// within a sample's precision here).
float decayPerSample(float seconds) {
    return 1 - 1 / (seconds * sampleRate);
}

class Oscillator {
public:
    float next(float hertz) {
        const float value = sine(phase_);
        phase_ += static_cast<double>(hertz) / sampleRate;
        phase_ -= std::floor(phase_);
        return value;
    }

private:
    double phase_ = 0;
};

// A one-pole low-pass filter; `openness` 0..1 is how much of each new sample
// gets through.
class LowPass {
public:
    float next(float input, float openness) {
        level_ += openness * (input - level_);
        return level_;
    }

private:
    float level_ = 0;
};

// Linear fades at both ends so playback starts and stops without a click,
// scaling to the peak level, and rounding to 16 bits.
std::vector<std::int16_t> finish(std::vector<float> signal, float fadeIn, float fadeOut) {
    const int in = samplesIn(fadeIn);
    const int out = samplesIn(fadeOut);
    const int size = static_cast<int>(signal.size());
    for (int i = 0; i < in; ++i)
        signal[i] *= static_cast<float>(i) / in;
    for (int i = 0; i < out; ++i)
        signal[size - 1 - i] *= static_cast<float>(i) / out;

    float loudest = 0;
    for (const float sample : signal)
        loudest = std::max(loudest, std::fabs(sample));
    const float scale = loudest > 0 ? peakLevel * 32767 / loudest : 0;
    std::vector<std::int16_t> samples;
    samples.reserve(signal.size());
    for (const float sample : signal)
        samples.push_back(static_cast<std::int16_t>(std::floor(sample * scale + 0.5f)));
    return samples;
}

// One note of a soft square-ish voice (odd harmonics, gently rolled off):
// a quick attack, a decay, and a short release at its end.
void addNote(std::vector<float>& mix, float start, float length, float hertz, float volume,
             float decay, float vibrato) {
    constexpr float attack = 0.004f;
    constexpr float release = 0.02f;
    Oscillator fundamental, third, fifth, wobble;
    const float fall = decayPerSample(decay);
    float level = 1;
    const int first = samplesIn(start);
    const int count = samplesIn(length);
    for (int i = 0; i < count && first + i < static_cast<int>(mix.size()); ++i) {
        const float t = static_cast<float>(i) / sampleRate;
        const float shaping = std::min({1.0f, t / attack, (length - t) / release});
        const float bend = 1 + vibrato * std::min(1.0f, t / 0.3f) * wobble.next(5.5f);
        const float f = hertz * bend;
        const float tone =
            fundamental.next(f) + 0.2f * third.next(3 * f) + 0.08f * fifth.next(5 * f);
        mix[first + i] += volume * level * shaping * tone;
        level *= fall;
    }
}

// A rising arpeggio of G, C, E and G that lands on a held C major chord.
Sound startJingle() {
    std::vector<float> mix(samplesIn(1.25f), 0.0f);
    constexpr float steps[] = {392.00f, 523.25f, 659.26f, 783.99f};
    for (int i = 0; i < 4; ++i)
        addNote(mix, 0.1f * i, 0.11f, steps[i], 0.5f, 0.15f, 0);
    constexpr float chord[] = {523.25f, 659.26f, 783.99f, 1046.50f};
    for (const float note : chord)
        addNote(mix, 0.42f, 0.83f, note, 0.28f, 0.45f, 0.006f);
    addNote(mix, 0.42f, 0.83f, 261.63f, 0.3f, 0.3f, 0); // bass under the chord
    return {"start.wav", sampleRate, finish(std::move(mix), 0.003f, 0.06f)};
}

// A gun's report: a burst of noise whose brightness dies away fast, over a
// thump that drops in pitch.
Sound shot() {
    std::vector<float> mix(samplesIn(0.3f), 0.0f);
    XorShift noise(0x5EED1234u);
    LowPass muffle;
    Oscillator thump;
    const float burstFall = decayPerSample(0.045f);
    const float thumpFall = decayPerSample(0.08f);
    const float pitchFall = decayPerSample(0.035f);
    float burst = 1, body = 1, pitch = 1;
    for (float& sample : mix) {
        const float crackle = muffle.next(noise.signedUnit(), 0.05f + 0.55f * burst);
        sample = 0.9f * burst * crackle + 0.8f * body * thump.next(48 + 160 * pitch);
        burst *= burstFall;
        body *= thumpFall;
        pitch *= pitchFall;
    }
    return {"fire.wav", sampleRate, finish(std::move(mix), 0.0015f, 0.03f)};
}

// A shell striking armour: the clang of a struck metal bar (its overtones
// stand at the bar's inharmonic ratios), a dull knock, and a click of noise.
Sound clang() {
    struct Partial {
        float ratio, volume, decay;
    };
    constexpr float fundamental = 587;
    constexpr Partial partials[] = {
        {1.0f, 1.0f, 0.16f}, {2.756f, 0.7f, 0.1f}, {5.404f, 0.45f, 0.065f}, {8.933f, 0.3f, 0.04f}};
    std::vector<float> mix(samplesIn(0.42f), 0.0f);
    for (const Partial& partial : partials) {
        Oscillator tone;
        const float fall = decayPerSample(partial.decay);
        float level = partial.volume;
        for (float& sample : mix) {
            sample += level * tone.next(fundamental * partial.ratio);
            level *= fall;
        }
    }
    XorShift noise(0xC1A77E5u);
    LowPass rumble;
    Oscillator knock;
    const float clickFall = decayPerSample(0.008f);
    const float knockFall = decayPerSample(0.06f);
    float click = 0.9f, body = 0.6f;
    for (float& sample : mix) {
        const float hiss = noise.signedUnit();
        sample += click * (hiss - rumble.next(hiss, 0.2f)) + body * knock.next(196);
        click *= clickFall;
        body *= knockFall;
    }
    return {"hit.wav", sampleRate, finish(std::move(mix), 0.001f, 0.05f)};
}

} // namespace

std::vector<Sound> sounds() {
    return {startJingle(), shot(), clang()};
}

} // namespace art
