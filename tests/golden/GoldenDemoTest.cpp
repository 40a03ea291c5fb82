/*
 * Plays scripted battles frame by frame and compares a text record of each with a stored file. For
 * each frame, play pushes the strokes that are due, runs the game's steps with standard output
 * captured, and makes one line of the pixels and the output. The state taken before the steps and
 * the state after them go to count, which adds up in shown what the battle has shown. The test
 * holds those totals against the demo's minimum, then writes or compares the golden file.
 */
#include "Demos.h"
#include "FrameRecord.h"
#include "GameFixture.h"
#include "TextLines.h"

#include "assets/Picture.h"
#include "game/MainGame.h"
#include "game/StatusLine.h"
#include "items/EnemyTank.h"
#include "items/Explode.h"
#include "items/MyTank.h"
#include "items/Wall.h"
#include "platform/FileBytes.h"
#include "shared/Random.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace {

namespace fs = std::filesystem;

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// The fixture pictures differ in size by direction; the project's own are the
// game as it is played.
enum class Pictures { Fixture, Project };

// The demo is pointed to, not copied; it lives in the static list behind demos(), so the pointer
// stays good for the whole run.
struct Case {
    const Demo* demo;
    Pictures pictures;
};

// Used for the test's name, the golden file and its header line, so it must differ between cases:
// "steering" gives steering_fixture and steering_img.
std::string nameOf(const Case& run) {
    return std::string(run.demo->name) + (run.pictures == Pictures::Fixture ? "_fixture" : "_img");
}

// Names the case in test listings in place of its bytes.
void PrintTo(const Case& run, std::ostream* out) {
    *out << nameOf(run);
}

fs::path goldenFile(const Case& run) {
    return fs::path(GOLDEN_DIR) / (nameOf(run) + ".txt");
}

// `make golden` sets this to write the files instead of comparing with them.
bool refreshing() {
    const char* value = std::getenv("QUELLBRAND_GOLDEN_REFRESH");
    return value && std::string(value) == "1";
}

std::vector<std::string> readLines(const fs::path& path) {
    return linesOf(contentsOf(path.string()));
}

void writeLines(const fs::path& path, const std::vector<std::string>& lines) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path);
    for (const auto& line : lines)
        out << line << '\n';
}

// Counts by the live flag, not the list's size, so a dead item counts the same whether it is still
// listed or already removed.
template <typename Item> int liveIn(const std::vector<std::unique_ptr<Item>>& list) {
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [](const auto& item) { return item->live; }));
}

// A line counts only if it equals a wanted one as a whole, so the texts below must match the
// game's output exactly.
int countLines(const std::string& out, const std::vector<std::string>& wanted) {
    int count = 0;
    for (const std::string& line : linesOf(out))
        count += std::find(wanted.begin(), wanted.end(), line) != wanted.end();
    return count;
}

const std::vector<std::string> STEERING_LINES = {"按下左键，坦克向左移动", "按下右键，坦克向右移动",
                                                 "按下上键，坦克向上移动",
                                                 "按下下键，坦克向下移动"};
const std::vector<std::string> REFUSAL_LINE = {"子弹数量不足"};

class GoldenDemoTest : public GameTest, public testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Each fixture removed first: the Windows C++ library copies neither a
        // folder nor a file onto one that exists.
        if (GetParam().pictures == Pictures::Project)
            for (const auto& entry : fs::directory_iterator(fs::path(QUELLBRAND_ROOT) / "img")) {
                // Files are replaced by name, so a fixture with no namesake in the project's img/
                // stays in use.
                const fs::path copy = folder / "img" / entry.path().filename();
                fs::remove(copy);
                fs::copy_file(entry.path(), copy);
            }
    }

    // Plays the demo and returns its golden file's lines.
    std::vector<std::string> play(const Demo& demo) {
        // Seeded before start-up, so that random draws made there repeat from run to run as well.
        Random::seed(demo.seed);
        MainGame::startUp();
        // Events left in the queue would otherwise reach the first frame as if the demo had sent
        // them.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        std::vector<std::string> lines = {"# " + nameOf(GetParam()) +
                                          ": frame, pixel hash, enemy count shown, output lines"};
        auto stroke = demo.strokes.begin();
        for (int frame = 1; frame <= demo.frames; ++frame) {
            // The iterator only moves forward, so strokes must be sorted by frame: one numbered
            // below the current frame would hold up all that follow. With strokes at 5 and 35,
            // frame 5 pushes the first and the loop then waits until frame 35.
            for (; stroke != demo.strokes.end() && stroke->frame == frame; ++stroke)
                pushKey(stroke->stroke.key, stroke->stroke.pressed, stroke->stroke.modifiers,
                        stroke->stroke.repeat);
            // Nothing between frames changes the enemy list, so this is the count
            // the status line draws.
            const int shownCount = static_cast<int>(MainGame::enemyTankList.size());
            // Taken before the steps run, because count works from the difference the frame makes.
            const Before before = {liveIn(MainGame::WallList), liveIn(MainGame::enemyTankList),
                                   MainGame::my_tank != nullptr};
            CaptureStdout();
            MainGame::frameSteps();
            const std::string out = GetCapturedStdout();
            lines.push_back(frameRecord(frame, hash.of(*MainGame::window), shownCount, out));
            count(before, out);
        }
        return lines;
    }

    Tally shown;

private:
    struct Before {
        int walls;
        int enemies;
        bool playerTank;
    };

    // Losses are the drop in live items over one frame. If one of four live enemies is hit, 4 - 3
    // adds 1; when the dead one is removed in a later frame, 3 - 3 adds nothing.
    void count(const Before& before, const std::string& out) {
        shown.steers += countLines(out, STEERING_LINES);
        shown.refusals += countLines(out, REFUSAL_LINE);
        shown.wallsDestroyed += before.walls - liveIn(MainGame::WallList);
        shown.enemiesDestroyed += before.enemies - liveIn(MainGame::enemyTankList);
        // Adds 1 for a frame with explosions, however many there are at once.
        shown.explosions += !MainGame::ExplodeList.empty();
        // A destroyed tank stays until the next frame discards it.
        shown.playerLosses += MainGame::my_tank && !MainGame::my_tank->live;
        shown.playersRemade += !before.playerTank && MainGame::my_tank;
    }

    PixelHash hash;
};

TEST(GoldenStatusLine, FitsTheAreaLeftOutOfTheHash) {
    // Two digits: wider than any count the battle shows.
    const Picture line = MainGame::getTextSurface("敌方坦克剩余数量88");
    // A larger line would leave pixels of the machine's own font in the hash.
    EXPECT_LE(line.width(), STATUS_LINE_AREA.w);
    EXPECT_LE(line.height(), STATUS_LINE_AREA.h);
}

TEST_P(GoldenDemoTest, FramesMatchTheGoldenFile) {
    const Demo& demo = *GetParam().demo;
    const std::vector<std::string> lines = play(demo);

    const Tally& least = demo.atLeast;
    // These checks come before the refresh branch, so a refresh also fails when a demo no longer
    // shows its point, though the file is still written.
    EXPECT_GE(shown.steers, least.steers);
    EXPECT_GE(shown.refusals, least.refusals);
    EXPECT_GE(shown.wallsDestroyed, least.wallsDestroyed);
    EXPECT_GE(shown.enemiesDestroyed, least.enemiesDestroyed);
    EXPECT_GE(shown.explosions, least.explosions);
    EXPECT_GE(shown.playerLosses, least.playerLosses);
    EXPECT_GE(shown.playersRemade, least.playersRemade);

    const fs::path golden = goldenFile(GetParam());
    if (refreshing()) {
        writeLines(golden, lines);
        return;
    }
    const std::vector<std::string> expected = readLines(golden);
    ASSERT_FALSE(expected.empty()) << "no golden file " << golden << "; run make golden";
    if (lines == expected)
        return;
    const fs::path actual = fs::path(ACTUAL_DIR) / golden.filename();
    writeLines(actual, lines);
    const auto differ = std::mismatch(lines.begin(), lines.end(), expected.begin(), expected.end());
    ADD_FAILURE() << "first difference at line " << (differ.first - lines.begin() + 1)
                  << "\n  now:    " << (differ.first == lines.end() ? "(end)" : *differ.first)
                  << "\n  golden: " << (differ.second == expected.end() ? "(end)" : *differ.second)
                  << "\nthis run is in " << actual << "; if the change is meant, run make golden";
}

// Each demo runs once with each set of pictures, under its own golden file.
std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (const Demo& demo : demos())
        for (const Pictures pictures : {Pictures::Fixture, Pictures::Project})
            cases.push_back({&demo, pictures});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Demos, GoldenDemoTest, testing::ValuesIn(allCases()),
                         [](const auto& info) { return nameOf(info.param); });

} // namespace
