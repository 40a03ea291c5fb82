// A frame that makes nothing must not touch the heap. Every allocation the C++
// runtime is asked for goes through the counting operators below, and, outside
// sanitizer builds whose runtime owns malloc, so does every one of C code such as
// SDL's, through malloc, calloc and realloc defined here over glibc's own.
#include "ArtFolder.h"
#include "Battle.h"
#include "GameFixture.h"
#include "SdlEvents.h"
#include "game/MainGame.h"
#include "items/Bullet.h"
#include "items/EnemyTank.h"
#include "items/Explode.h"
#include "items/MyTank.h"
#include "items/Wall.h"
#include "platform/Screen.h"
#include "shared/Random.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <new>

namespace {

// Only the frame's own thread counts; the sound output's thread runs beside it.
thread_local bool counting = false;
std::atomic<long> cppAllocations{0};
std::atomic<long> cAllocations{0};

void* allocate(std::size_t size, std::size_t alignment) {
    if (counting)
        ++cppAllocations;
    const std::size_t rounded =
        (std::max<std::size_t>(size, 1) + alignment - 1) / alignment * alignment;
    void* block = alignment <= alignof(std::max_align_t) ? std::malloc(rounded)
                                                         : std::aligned_alloc(alignment, rounded);
    if (!block)
        throw std::bad_alloc();
    return block;
}

} // namespace

void* operator new(std::size_t size) {
    return allocate(size, alignof(std::max_align_t));
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocate(size, static_cast<std::size_t>(alignment));
}
// The nothrow forms too: GoogleTest uses them, and a sanitizer's own would not
// pair with the deletes here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size, alignof(std::max_align_t));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    std::free(block);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool COUNTS_C_ALLOCATIONS = false;
#else
constexpr bool COUNTS_C_ALLOCATIONS = true;

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);

void* malloc(std::size_t size) noexcept {
    if (counting)
        ++cAllocations;
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    if (counting)
        ++cAllocations;
    return __libc_calloc(count, size);
}
void* realloc(void* block, std::size_t size) noexcept {
    if (counting)
        ++cAllocations;
    return __libc_realloc(block, size);
}
}
#endif

namespace {

constexpr int ARRANGED_FRAMES = 50;
constexpr int SIZE_CHANGE_FRAMES = 2;
constexpr int FRAMES_IN_A_ROW = 300;
constexpr int FEWEST_QUIET_FRAMES = 100;
constexpr int FRAMES_AFTER_RENDER = 10;
constexpr std::uint32_t WANDER_SEED = 7;

struct Allocations {
    long cpp = 0;
    long c = 0; // counted outside sanitizer builds only
};

Allocations allocationsInFrame() {
    cppAllocations = 0;
    cAllocations = 0;
    counting = true;
    MainGame::frameSteps();
    counting = false;
    return {cppAllocations, cAllocations};
}

// Every item now on the field, and the walls' hit points: a frame that adds an
// item or hits a wall has made something (a shell, a blast, a sound).
struct FieldRecord {
    std::vector<const void*> items;
    int wallHits = 0;

    static FieldRecord take() {
        FieldRecord record;
        const auto add = [&record](const auto& list) {
            for (const auto& item : list)
                record.items.push_back(item.get());
        };
        add(MainGame::bulletList);
        add(MainGame::Enemy_bulletList);
        add(MainGame::ExplodeList);
        for (const auto& wall : MainGame::WallList)
            record.wallHits += 3 - wall->hp;
        return record;
    }

    bool sameMakingsAs(const FieldRecord& before) const {
        if (wallHits != before.wallHits)
            return false;
        return std::all_of(items.begin(), items.end(), [&before](const void* item) {
            return std::find(before.items.begin(), before.items.end(), item) != before.items.end();
        });
    }
};

// Runs frames one after another, each with its allocations and whether it was
// quiet: no item made, no wall hit, no new count for the status line to show.
class FrameWatch {
public:
    struct Outcome {
        Allocations made;
        bool quiet;
    };

    Outcome run() {
        const bool newCount = MainGame::enemyTankList.size() != shownCount_;
        shownCount_ = MainGame::enemyTankList.size();
        const FieldRecord before = FieldRecord::take();
        const Allocations made = allocationsInFrame();
        return {made, !newCount && FieldRecord::take().sameMakingsAs(before)};
    }

private:
    std::size_t shownCount_ = MainGame::enemyTankList.size();
};

class SteadyFrameAllocationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        useDummyDrivers();
        art = std::make_unique<ArtFolder>();
    }
    static void TearDownTestSuite() { art.reset(); }

    void SetUp() override {
        clearBattle();
        startBattle();
    }

    static std::unique_ptr<ArtFolder> art;
};

std::unique_ptr<ArtFolder> SteadyFrameAllocationTest::art;

TEST_F(SteadyFrameAllocationTest, ArrangedSteadyFrameAllocatesNothing) {
    const ArrangedFrame steady(FrameKind::Steady);
    for (int frame = 0; frame < ARRANGED_FRAMES; ++frame) {
        steady.prepare();
        const Allocations made = allocationsInFrame();
        EXPECT_EQ(made.cpp, 0) << "frame " << frame;
        EXPECT_EQ(made.c, 0) << "frame " << frame;
        ASSERT_TRUE(steady.madeWhatItShould()) << "frame " << frame;
    }
}

// A window that shows the battlefield in blocks: the battlefield's surface is
// made when the window takes its size, and the copy into blocks needs nothing.
// The frame that takes the size, and the first drawn on the new surface, for
// which SDL may prepare its blits anew, are not steady ones.
TEST_F(SteadyFrameAllocationTest, ScaledSteadyFrameAllocatesNothing) {
    const ArrangedFrame steady(FrameKind::Steady);
    for (const SDL_Point size : {SDL_Point{1400, 1000}, SDL_Point{2100, 1500}}) {
        SDL_SetWindowSize(MainGame::screen.sdlWindow(), size.x, size.y);
        for (int frame = 0; frame < SIZE_CHANGE_FRAMES; ++frame) {
            steady.prepare();
            MainGame::frameSteps();
        }
        ASSERT_NE(MainGame::window, SDL_GetWindowSurface(MainGame::screen.sdlWindow()))
            << size.x << "x" << size.y << " is drawn on directly";
        for (int frame = 0; frame < ARRANGED_FRAMES; ++frame) {
            steady.prepare();
            const Allocations made = allocationsInFrame();
            EXPECT_EQ(made.cpp, 0) << size.x << "x" << size.y << ", frame " << frame;
            EXPECT_EQ(made.c, 0) << size.x << "x" << size.y << ", frame " << frame;
            ASSERT_TRUE(steady.madeWhatItShould()) << "frame " << frame;
        }
    }
}

// Left to itself the battle turns tanks, blocks them at walls and drops shells
// that fly off: frames that make nothing still allocate nothing.
TEST_F(SteadyFrameAllocationTest, QuietFramesInARowAllocateNothing) {
    const ArrangedFrame steady(FrameKind::Steady);
    steady.prepare();
    Random::seed(WANDER_SEED);
    FrameWatch watch;
    int quietFrames = 0;
    for (int frame = 0; frame < FRAMES_IN_A_ROW; ++frame) {
        const auto [made, quiet] = watch.run();
        if (!quiet)
            continue;
        ++quietFrames;
        EXPECT_EQ(made.cpp, 0) << "frame " << frame;
        EXPECT_EQ(made.c, 0) << "frame " << frame;
    }
    EXPECT_GE(quietFrames, FEWEST_QUIET_FRAMES);
}

// The counters do count: making a shell, a blast and their sounds allocates.
TEST_F(SteadyFrameAllocationTest, BusyFrameAllocates) {
    const ArrangedFrame busy(FrameKind::Busy);
    busy.prepare();
    Allocations made;
    {
        const SilencedStream echoLines(SilencedStream::Output);
        made = allocationsInFrame();
    }
    EXPECT_GT(made.cpp, 0);
    if (COUNTS_C_ALLOCATIONS) {
        EXPECT_GT(made.c, 0);
    }
    EXPECT_TRUE(busy.madeWhatItShould());
}

// The status line is rendered in the first frame that shows a new count, and
// then drawn from the kept picture while the count stays.
TEST_F(SteadyFrameAllocationTest, StatusLineIsRenderedOnlyWhenTheCountChanges) {
    if (!COUNTS_C_ALLOCATIONS)
        GTEST_SKIP() << "the sanitizer's runtime owns malloc";
    const ArrangedFrame steady(FrameKind::Steady);
    steady.prepare();
    MainGame::enemyTankList.back()->live = false;
    MainGame::frameSteps(); // still shows 5, then removes the tank
    ASSERT_EQ(MainGame::enemyTankList.size(), 4u);
    EXPECT_GT(allocationsInFrame().c, 0) << "the frame that shows 4 renders it";
    FrameWatch watch;
    int quietFrames = 0;
    for (int frame = 0; frame < FRAMES_AFTER_RENDER; ++frame) {
        const auto [made, quiet] = watch.run();
        if (!quiet)
            continue;
        ++quietFrames;
        EXPECT_EQ(made.c, 0) << "frame " << frame << " after the new count";
    }
    EXPECT_GT(quietFrames, 0);
}

} // namespace
