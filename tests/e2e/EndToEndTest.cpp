#include "Battlefield.h"
#include "GameWindowTest.h"
#include "TimeScale.h"
#include "shared/FreeWith.h"

#include "game/StatusLine.h"
#include "game/TextFont.h"
#include "platform/FontLookup.h"

#include <SDL_ttf.h>
#include <memory>
#include <set>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr const char* CAPTION = "Quellbrand1.25";
constexpr int SHELL_SPEED = 6;
constexpr SDL_Color STATUS_RED{255, 0, 0, 255};
constexpr auto MOVE_TIMEOUT = scaled(5s);
constexpr auto SETTLE_TIME = 150ms;

// Four presses: three shells, then the limit refuses the fourth while they fly.
constexpr const char* FOUR_SHOTS = "发射子弹\n当前子弹的数量：1\n"
                                   "发射子弹\n当前子弹的数量：2\n"
                                   "发射子弹\n当前子弹的数量：3\n"
                                   "发射子弹\n子弹数量不足\n当前子弹的数量：3\n";

// The status line as it must look on the black window: the text in red, in the
// font the game's own lookup picks, blended onto black the way the game blits it.
Sprite statusLine(int enemies) {
    const std::string text = "敌方坦克剩余数量" + std::to_string(enemies);
    const FontFile file = findFont(STATUS_FONT_FAMILY, text);
    if (TTF_Init() != 0)
        throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    const std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)> font(
        TTF_OpenFontIndex(file.path.c_str(), STATUS_FONT_SIZE, file.index), TTF_CloseFont);
    if (!font)
        throw std::runtime_error("cannot open " + file.path + ": " + TTF_GetError());
    const SurfacePtr rendered(TTF_RenderUTF8_Blended(font.get(), text.c_str(), STATUS_RED));
    if (!rendered)
        throw std::runtime_error(std::string("cannot render the status line: ") + TTF_GetError());
    const SurfacePtr onBlack(
        SDL_CreateRGBSurfaceWithFormat(0, rendered->w, rendered->h, 32, SDL_PIXELFORMAT_RGB888));
    SDL_FillRect(onBlack.get(), nullptr, 0);
    SDL_BlitSurface(rendered.get(), nullptr, onBlack.get(), nullptr);
    return Sprite::fromSurface(onBlack.get(), "the status line \"" + text + "\"");
}

// Where a tank driving down from the start comes to rest: it steps while its top
// is above the last row it fits in, so it can end a few pixels past the edge.
int bottomRestOf(const Sprite& tank) {
    int top = PLAYER_TOP;
    while (top < WINDOW_HEIGHT - tank.height())
        top += TANK_SPEED;
    return top;
}

// The tops at which `sprite` shows whole with its left edge at `left`.
std::vector<int> topsInColumn(const Screenshot& shot, const Sprite& sprite, int left, int fromTop,
                              int toTop) {
    std::vector<int> tops;
    for (const Place& place : findSprite(shot, sprite, {left, fromTop}, {left, toTop}, 1.0))
        tops.push_back(place.top);
    return tops;
}

std::optional<int> tankTopIn(const Screenshot& shot, const Sprite& tank, int fromTop, int toTop) {
    const auto tops = topsInColumn(shot, tank, PLAYER_LEFT, fromTop, toTop);
    return tops.empty() ? std::nullopt : std::optional<int>(tops.front());
}

class BattleWindowTest : public GameWindowTest {
protected:
    // The top at which the tank stays in two screenshots taken SETTLE_TIME apart.
    std::optional<int> settledTankTop(const Sprite& tank, int fromTop, int toTop) {
        const auto deadline = std::chrono::steady_clock::now() + MOVE_TIMEOUT;
        std::optional<int> earlier = tankTopIn(capture(), tank, fromTop, toTop);
        while (std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(SETTLE_TIME);
            const std::optional<int> now = tankTopIn(capture(), tank, fromTop, toTop);
            if (now && now == earlier)
                return now;
            earlier = now;
        }
        return std::nullopt;
    }

    // The places near the enemy tanks' starting row where 90% of an enemy
    // picture shows; in the first frames a tank has moved a few steps at most.
    static std::size_t enemyPlacesIn(const Screenshot& shot) {
        constexpr int DRIFT = 6 * TANK_SPEED;
        std::size_t places = 0;
        for (const char* file : {"enemy1U.gif", "enemy1D.gif", "enemy1L.gif", "enemy1R.gif"})
            places += findSprite(shot, picture(file), {-TANK_SPEED, ENEMY_TOP - DRIFT},
                                 {ENEMY_MAX_LEFT + DRIFT, ENEMY_TOP + DRIFT}, 0.9)
                          .size();
        return places;
    }
};

// The first frame is checked pixel for pixel. Nothing random can touch the
// player's tank or the walls in it: the enemy tanks start at top 100 and cannot
// reach row 300 within dozens of frames, the wall straight above the player's
// tank shields it from their shells, and the second wall pass draws the walls
// over every enemy tank and shell. The enemy tanks themselves start at random
// places, may overlap one another and are drawn under the others' shells, so an
// enemy picture counts as shown where 90% of its pixels are.
TEST_F(BattleWindowTest, OpensTheCaptionedWindowOnTheStartingBattlefield) {
    const Screenshot shot = waitForFirstFrame();

    EXPECT_EQ(x->wmName(window), CAPTION);
    EXPECT_EQ(x->netWmName(window), CAPTION);
    const auto size = x->size(window);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, WINDOW_WIDTH);
    EXPECT_EQ(size->height, WINDOW_HEIGHT);
    const SizeLimits limits = x->sizeLimits(window);
    ASSERT_TRUE(limits.min && limits.max) << "the window does not ask for a fixed size";
    EXPECT_EQ(limits.min->width, WINDOW_WIDTH);
    EXPECT_EQ(limits.min->height, WINDOW_HEIGHT);
    EXPECT_EQ(limits.max->width, WINDOW_WIDTH);
    EXPECT_EQ(limits.max->height, WINDOW_HEIGHT);

    EXPECT_TRUE(shows(shot, picture("p1tankU.gif"), PLAYER_LEFT, PLAYER_TOP));
    const Sprite steel = picture("steels.gif");
    for (int i = 0; i < VISIBLE_WALLS; ++i)
        EXPECT_TRUE(shows(shot, steel, WALL_SPACING * i, WALL_TOP));
    EXPECT_TRUE(shows(shot, statusLine(5), STATUS_LEFT, STATUS_TOP));

    const std::size_t enemyPlaces = enemyPlacesIn(shot);
    EXPECT_GT(enemyPlaces, 0u) << "no enemy tank picture near top " << ENEMY_TOP;

    closeAndExpectOutput(FAREWELL);
}

// Straight down and back up keeps the player's tank under the wall above its
// start: a sideways step would leave it in a gap where a falling enemy shell
// could destroy it and so fail the test by chance.
TEST_F(BattleWindowTest, ArrowKeysTypedIntoTheWindowDriveAndStopThePlayersTank) {
    const Sprite down = picture("p1tankD.gif");
    const Sprite up = picture("p1tankU.gif");
    const int bottom = bottomRestOf(down);
    waitForFirstFrame();

    xdotool({"keydown", "Down"});
    waitForOutput(DOWN_ECHO);
    const auto atBottom =
        captureUntil([&](const Screenshot& shot) { return shows(shot, down, PLAYER_LEFT, bottom); },
                     MOVE_TIMEOUT);
    ASSERT_TRUE(atBottom) << "with Down held, the tank did not reach the bottom edge at top "
                          << bottom << "\n"
                          << shows(capture(), down, PLAYER_LEFT, bottom).message();
    std::this_thread::sleep_for(SETTLE_TIME);
    EXPECT_TRUE(shows(capture(), down, PLAYER_LEFT, bottom)) << "Down still held at the edge";
    xdotool({"keyup", "Down"});

    xdotool({"keydown", "Up"});
    waitForOutput(std::string(DOWN_ECHO) + UP_ECHO);
    xdotool({"keyup", "Up"});
    const auto stoppedAt = settledTankTop(up, 0, bottom);
    ASSERT_TRUE(stoppedAt) << "the tank facing up did not come to rest in the column x = "
                           << PLAYER_LEFT;
    EXPECT_LT(*stoppedAt, bottom) << "the Up press did not move the tank";
    EXPECT_EQ((bottom - *stoppedAt) % TANK_SPEED, 0) << "top " << *stoppedAt;
    // The wall above stops the tank at top 240: resting below it, the tank was
    // stopped by the release.
    EXPECT_GT(*stoppedAt, WALL_TOP + picture("steels.gif").height())
        << "releasing Up did not stop the tank";

    closeAndExpectOutput(std::string(DOWN_ECHO) + UP_ECHO + FAREWELL);
}

// The volley goes off at the first frame: the longer the battle runs, the
// likelier the enemy tanks' own shells have worn a neighbour wall away.
TEST_F(BattleWindowTest, ShellsFiredWithSpaceWearTheWallAboveAway) {
    const Sprite tank = picture("p1tankU.gif");
    const Sprite shell = picture("enemymissile.gif");
    const Sprite steel = picture("steels.gif");
    const int muzzleLeft = static_cast<int>(PLAYER_LEFT + tank.width() / 2.0 - shell.width() / 2.0);
    const int muzzleTop = PLAYER_TOP - shell.height();
    const int target = 2 * WALL_SPACING; // the wall straight above the tank
    waitForFirstFrame();

    xdotool({"key", "space", "space", "space", "space"});
    waitForOutput(FOUR_SHOTS);
    std::set<int> shellTops;
    const auto wallGone = captureUntil(
        [&](const Screenshot& shot) {
            for (const int top : topsInColumn(shot, shell, muzzleLeft, WALL_TOP, muzzleTop))
                shellTops.insert(top);
            return matchAt(shot, steel, target, WALL_TOP).share() <= 0.1;
        },
        MOVE_TIMEOUT);
    ASSERT_TRUE(wallGone) << "after three hits the wall at left " << target << " still shows "
                          << 100 * matchAt(capture(), steel, target, WALL_TOP).share()
                          << "% of its picture";
    EXPECT_FALSE(shellTops.empty())
        << "no shell seen flying up from the muzzle at left " << muzzleLeft;
    for (const int top : shellTops)
        EXPECT_EQ((muzzleTop - top) % SHELL_SPEED, 0) << "a shell at top " << top;
    EXPECT_TRUE(shows(*wallGone, steel, target - WALL_SPACING, WALL_TOP));
    EXPECT_TRUE(shows(*wallGone, steel, target + WALL_SPACING, WALL_TOP));

    closeAndExpectOutput(std::string(FOUR_SHOTS) + FAREWELL);
}

} // namespace
