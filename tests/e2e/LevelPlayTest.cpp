// Shipped levels played in this process through the program's entry point: a player that reads
// the current target and swipes its counter through the input layer wins each level (the
// analytics hear "complete", and the next level is saved one higher); a player who touches
// once and never swipes loses to an enemy's attack.
#include <gtest/gtest.h>

#include <functional>

#include "app/App.h"
#include "app/AutoPlayer.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/SdkCallLog.h"
#include "game/GameC.h"
#include "save/SLS.h"
#include "support/TestSupport.h"

namespace {

// The analytics progression statuses sent so far, in order.
std::vector<std::string> Progression() {
    std::vector<std::string> out;
    for (const auto& c : engine::SdkCallLog::Current().Calls()) {
        if (c.value("event", "") == "progression") out.push_back(c.value("status", ""));
    }
    return out;
}

int RunLevel(int level, const std::string& dataDir, std::function<void(engine::World&)> hook) {
    testing_support::WriteFile(dataDir + "/prefs.json", R"({"Data": "{\"Game\":{\"Level\":{\"Value\":)" +
                                                            std::to_string(level) + R"(}}}"})");
    std::vector<std::string> args = {"spellpath",  "--headless", "--levels",
                                     "1",          "--content",  SPELLPATH_SOURCE_CONTENT,
                                     "--data-dir", dataDir};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    SetAppFrameHook(std::move(hook));
    testing::internal::CaptureStdout();
    const int code = RunApp(static_cast<int>(argv.size()), argv.data());
    testing::internal::GetCapturedStdout();
    SetAppFrameHook(nullptr);
    return code;
}

TEST(LevelPlay, CounteringEveryTargetWinsEachShippedLevel) {
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        testing_support::TempDir dir;
        AutoPlayer player;
        std::vector<std::string> atWin;
        int savedAfterNext = -1;
        long long frames = 0;
        const int code = RunLevel(level, dir.Path().string(), [&](engine::World& world) {
            frames = static_cast<long long>(world.FrameCount());
            player.Step();
            const auto sent = Progression();
            if (atWin.empty() && !sent.empty() && sent.back() == "complete") {
                atWin = sent;
                GameC::Instance->NextLevel();  // what the win panel's button does
                savedAfterNext = SLS::Data().Game.Level.Value();
            }
        });
        EXPECT_EQ(code, 0);
        EXPECT_EQ(atWin, (std::vector<std::string>{"start", "complete"})) << "after " << frames << " frames";
        EXPECT_EQ(savedAfterNext, level + 1);
        EXPECT_GT(player.Presses(), 3);
    }
}

TEST(LevelPlay, OneTouchAndNoSwipeLosesToAnEnemysAttack) {
    testing_support::TempDir dir;
    long long touchedAt = 0;
    bool shot = false;
    std::vector<std::string> sent;
    const int code = RunLevel(0, dir.Path().string(), [&](engine::World& world) {
        if (world.FrameCount() == 30) {
            engine::Input::InjectKey(engine::Key::Space, true);
            engine::Input::InjectKey(engine::Key::Space, false);
            touchedAt = static_cast<long long>(world.FrameCount());
        }
        // The first level has no shooters: nothing but an attack can end it.
        if (!world.FindAllWithTag("Enemy Projectile").empty()) shot = true;
        sent = Progression();
    });
    EXPECT_EQ(code, 0);
    EXPECT_GT(touchedAt, 0);
    EXPECT_FALSE(shot);
    EXPECT_EQ(sent, (std::vector<std::string>{"start", "fail"}));
}

}  // namespace
