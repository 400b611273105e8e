// The object pool: most recent first, creation and one-time set-up only for new objects,
// resets on the way back, and the empty value when there is nothing to make objects with.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "util/Pool.h"

namespace {

struct Bullet {
    int id = 0;
    int inits = 0;
    int resets = 0;
};
using BulletPtr = std::shared_ptr<Bullet>;

TEST(Pool, HandsOutStoredObjectsMostRecentFirstAndMakesNewOnesWhenEmpty) {
    int made = 0;
    Pool<BulletPtr> pool(
        4, [&] { return std::make_shared<Bullet>(Bullet{++made}); }, [](BulletPtr& b) { ++b->resets; },
        [](BulletPtr& b) { ++b->inits; });
    std::vector<int> sizes{pool.GetSize()};
    BulletPtr a = pool.Create();
    sizes.push_back(pool.GetSize());
    BulletPtr b = pool.Create();
    sizes.push_back(pool.GetSize());
    pool.Store(a);
    sizes.push_back(pool.GetSize());
    pool.Store(b);
    sizes.push_back(pool.GetSize());
    EXPECT_EQ(pool.Create(), b);
    sizes.push_back(pool.GetSize());
    EXPECT_EQ(pool.Create(), a);
    sizes.push_back(pool.GetSize());
    BulletPtr c = pool.Create();
    sizes.push_back(pool.GetSize());

    EXPECT_EQ(sizes, (std::vector<int>{0, 0, 0, 1, 2, 1, 0, 0}));
    EXPECT_EQ(made, 3);
    EXPECT_EQ(c->id, 3);
    // Set up once when made, reset once when stored, never set up again on the way out.
    for (const auto& [obj, resets] : {std::pair{a, 1}, std::pair{b, 1}, std::pair{c, 0}}) {
        EXPECT_EQ(obj->inits, 1);
        EXPECT_EQ(obj->resets, resets);
    }
}

TEST(Pool, WithoutACreationFunctionAnEmptyPoolGivesTheEmptyValue) {
    int inits = 0;
    Pool<BulletPtr> pool(0, {}, {}, [&](BulletPtr& b) {
        ++inits;
        EXPECT_EQ(b, nullptr);
    });
    EXPECT_EQ(pool.Create(), nullptr);
    EXPECT_EQ(inits, 1);  // the set-up still sees the empty value

    Pool<int> counts(-3);  // a negative size is taken as none
    EXPECT_EQ(counts.Create(), 0);
    counts.Store(7);
    EXPECT_EQ(counts.Create(), 7);
    EXPECT_EQ(counts.GetSize(), 0);
}

}  // namespace
