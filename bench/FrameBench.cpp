// Times the game's frames against the floor of a bare frame on the same window,
// on SDL's dummy drivers, and ends with the ratios of their medians. The floor
// clears with SDL_FillRect, as any SDL program would; a second bare frame that
// clears with the game's own fill shows how much of the floor that fill saves.
// Beside them: the status line's rendering, paid when the count it shows changes;
// the steady frame in a window a window manager resized, and in windows large
// enough to show the battlefield at 2x, 3x and 4x (a 4K screen); and the load of a large
// picture against SDL_image's plain load of the same file.
#include "ArtFolder.h"
#include "BareFrame.h"
#include "Battle.h"
#include "SdlEvents.h"
#include "assets/Picture.h"
#include "game/Constants.h"
#include "game/MainGame.h"
#include "game/StatusLine.h"
#include "platform/Screen.h"

#include "AssetIO.h"

#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int REPETITIONS = 15;
constexpr const char* FLOOR = "floor";
constexpr const char* GAME_FILL_FLOOR = "floor_game_fill";
constexpr const char* STEADY = "steady";
constexpr const char* BUSY = "busy";
constexpr const char* STATUS_RENDER = "status_render";
constexpr const char* STEADY_RESIZED = "steady_resized";
constexpr const char* LARGE_LOAD = "large_picture_load";
constexpr const char* LARGE_IMG_LOAD = "large_picture_img_load";
constexpr const char* STEADY_SCALED_2X = "steady_scaled_2x";
constexpr const char* STEADY_SCALED_3X = "steady_scaled_3x";
constexpr const char* STEADY_SCALED_4K = "steady_scaled_4k";
constexpr SDL_Point RESIZED{1000, 740};
constexpr SDL_Point TWICE{1400, 1000};
constexpr SDL_Point THRICE{2100, 1500};
constexpr SDL_Point SCREEN_4K{3840, 2160};
constexpr int LARGE_SIDE = 4000;
constexpr int LARGE_REPETITIONS = 3;
constexpr const char* LARGE_PICTURE = "img/large-steels.gif";
constexpr const char* STATUS_TEXT = "敌方坦克剩余数量4";
// The repetitions of all the benchmarks are shuffled together, so that a compile
// starting elsewhere on the machine slows them alike instead of one of them.
constexpr const char* INTERLEAVE = "--benchmark_enable_random_interleaving=true";

// Times one frame on the thread's CPU clock: on a machine shared with builds, wall
// time also counts the turns of other processes. Wall time goes beside it as a
// counter.
class FrameTimer {
public:
    explicit FrameTimer(benchmark::State& state) : state_(state) {}
    ~FrameTimer() {
        state_.counters["wall_us"] =
            benchmark::Counter(wallSeconds_ * 1e6, benchmark::Counter::kAvgIterations);
    }
    FrameTimer(const FrameTimer&) = delete;
    FrameTimer& operator=(const FrameTimer&) = delete;

    template <typename Frame> void time(Frame&& frame) {
        const auto wallStart = Clock::now();
        const double cpuStart = threadSeconds();
        frame();
        state_.SetIterationTime(threadSeconds() - cpuStart);
        wallSeconds_ += std::chrono::duration<double>(Clock::now() - wallStart).count();
    }

private:
    static double threadSeconds() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }

    benchmark::State& state_;
    double wallSeconds_ = 0;
};

void floorFrames(benchmark::State& state, BareClear clear) {
    SDL_Window* window = MainGame::screen.sdlWindow();
    FrameTimer timer(state);
    for (auto _ : state)
        timer.time([window, clear] { bareFrame(window, MainGame::window, clear); });
}

// Only the frame itself is timed; putting the battle back around it is not.
void arrangedFrames(benchmark::State& state, FrameKind kind) {
    const SilencedStream quiet(SilencedStream::Output);
    const ArrangedFrame arranged(kind);
    FrameTimer timer(state);
    for (auto _ : state) {
        arranged.prepare();
        timer.time(MainGame::frameSteps);
        if (!arranged.madeWhatItShould()) {
            state.SkipWithError("a frame made other items than it was arranged to");
            break;
        }
    }
}

// The steady frame drawn on the battlefield surface and copied centred, scaled
// when it fits twice, into a larger window. The window is put back afterwards,
// and a frame taken so that the game draws straight onto it again.
void resizedFrames(benchmark::State& state, SDL_Point size) {
    SDL_Window* window = MainGame::screen.sdlWindow();
    SDL_SetWindowSize(window, size.x, size.y);
    arrangedFrames(state, FrameKind::Steady);
    SDL_SetWindowSize(window, SCREEN_WIDTH, SCREEN_HEIGHT);
    const SilencedStream quiet(SilencedStream::Output);
    MainGame::frameSteps();
}

// An opaque picture of steel-grey shades, the kind whose load once sorted every
// pixel to find a key for it.
void writeLargePicture() {
    assetio::IndexedImage image;
    image.width = LARGE_SIDE;
    image.height = LARGE_SIDE;
    for (std::uint8_t grey = 90; grey < 250; grey += 10)
        image.palette.push_back({grey, grey, static_cast<std::uint8_t>(grey + 5)});
    image.pixels.resize(static_cast<std::size_t>(LARGE_SIDE) * LARGE_SIDE);
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = static_cast<std::uint8_t>((i * 7 + i / LARGE_SIDE * 13) % 16);
    assetio::writeGif(LARGE_PICTURE, image);
}

void largeLoads(benchmark::State& state) {
    FrameTimer timer(state);
    for (auto _ : state)
        timer.time(
            [] { benchmark::DoNotOptimize(Picture::load(LARGE_PICTURE, MainGame::window)); });
}

void largeImgLoads(benchmark::State& state) {
    FrameTimer timer(state);
    for (auto _ : state)
        timer.time([] { SDL_FreeSurface(IMG_Load(LARGE_PICTURE)); });
}

// What a frame whose enemy count changed pays on top: the status line drawn anew
// with the font already open.
void statusRenders(benchmark::State& state) {
    FrameTimer timer(state);
    for (auto _ : state)
        timer.time([] { benchmark::DoNotOptimize(MainGame::getTextSurface(STATUS_TEXT)); });
}

// Benchmark 1.8 replaced a run's `error_occurred` with `skipped`: whichever field
// the installed release has tells whether the run failed.
template <typename Run>
auto failed(const Run& run, int) -> decltype(static_cast<bool>(run.error_occurred)) {
    return run.error_occurred;
}
template <typename Run>
auto failed(const Run& run, long) -> decltype(static_cast<bool>(run.skipped)) {
    return static_cast<bool>(run.skipped);
}

class MedianReporter : public benchmark::ConsoleReporter {
public:
    // Colours only for a terminal, so that a saved run reads clean.
    MedianReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        // A median is made from the repetitions that did not fail, so one failed
        // repetition must keep the benchmark's figure out of the ratios.
        for (const Run& run : runs) {
            const std::string& name = run.run_name.function_name;
            if (failed(run, 0))
                failed_.insert(name);
            else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // False when a benchmark was filtered out or failed.
    bool printRatio(const std::string& name, const std::string& floorName = FLOOR) const {
        const auto frame = medians_.find(name);
        const auto floor = medians_.find(floorName);
        if (frame == medians_.end() || floor == medians_.end() || failed_.count(name) ||
            failed_.count(floorName))
            return false;
        std::printf("%s/%s = %.2f\n", name.c_str(), floorName.c_str(),
                    frame->second / floor->second);
        return true;
    }

private:
    std::map<std::string, double> medians_;
    std::set<std::string> failed_;
};

void registerFrames() {
    const auto frames = {
        benchmark::RegisterBenchmark(FLOOR, floorFrames, BareClear::Sdl),
        benchmark::RegisterBenchmark(GAME_FILL_FLOOR, floorFrames, BareClear::GameFill),
        benchmark::RegisterBenchmark(STEADY, arrangedFrames, FrameKind::Steady),
        benchmark::RegisterBenchmark(BUSY, arrangedFrames, FrameKind::Busy),
        benchmark::RegisterBenchmark(STATUS_RENDER, statusRenders),
        benchmark::RegisterBenchmark(STEADY_RESIZED, resizedFrames, RESIZED),
        benchmark::RegisterBenchmark(STEADY_SCALED_2X, resizedFrames, TWICE),
        benchmark::RegisterBenchmark(STEADY_SCALED_3X, resizedFrames, THRICE),
        benchmark::RegisterBenchmark(STEADY_SCALED_4K, resizedFrames, SCREEN_4K)};
    for (benchmark::internal::Benchmark* frame : frames)
        frame->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(REPETITIONS);
    const auto loads = {benchmark::RegisterBenchmark(LARGE_LOAD, largeLoads),
                        benchmark::RegisterBenchmark(LARGE_IMG_LOAD, largeImgLoads)};
    for (benchmark::internal::Benchmark* load : loads)
        load->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(LARGE_REPETITIONS);
}

} // namespace

int main(int argc, char** argv) {
    useDummyDrivers();
    const ArtFolder art;
    startBattle();
    writeLargePicture();
    benchmark::AddCustomContext("art", art.origin());
    registerFrames();

    std::vector<char*> args(argv, argv + argc);
    args.insert(args.begin() + 1, const_cast<char*>(INTERLEAVE));
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 2;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::cout.flush();
    reporter.printRatio(GAME_FILL_FLOOR);
    reporter.printRatio(STEADY, GAME_FILL_FLOOR);
    reporter.printRatio(BUSY, GAME_FILL_FLOOR);
    const bool steadyShown = reporter.printRatio(STEADY);
    const bool busyShown = reporter.printRatio(BUSY);
    for (const char* resized :
         {STEADY_RESIZED, STEADY_SCALED_2X, STEADY_SCALED_3X, STEADY_SCALED_4K})
        reporter.printRatio(resized);
    reporter.printRatio(LARGE_LOAD, LARGE_IMG_LOAD);
    benchmark::Shutdown();
    return steadyShown && busyShown ? 0 : 1;
}
