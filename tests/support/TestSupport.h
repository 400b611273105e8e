// Test support: a fresh world per test, stepped at a fixed delta.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Space.h"

namespace testing_support {

// Every test that touches the engine derives from this: a new world, a quiet log.
class WorldTest : public ::testing::Test {
protected:
    WorldTest();
    ~WorldTest() override;
    void Step(int frames = 1, double dt = 1.0 / 60.0);
    engine::World& W() { return *world_; }

    std::unique_ptr<engine::World> world_;
};

// A temporary directory removed at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Each component of `a` within `tol` of `b`'s.
inline void ExpectNear(const engine::Vec3& a, const engine::Vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);

// What a run of the built program printed (stdout and stderr together) and its exit code.
struct ProgramRun {
    int code = -1;
    std::string out;
};
// Runs the built program with `args`; `prefix` goes before it on the shell line (environment, user).
ProgramRun RunProgram(const std::string& args, const std::string& prefix = "");

}  // namespace testing_support
