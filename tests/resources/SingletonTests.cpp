/*
 * Follows the shared CPLWResource through creation, counting and deletion; the instance and its
 * count are static, so the test needs none alive at the start and leaves none behind.
 */
#include "CPLWResource.h"

#include <gtest/gtest.h>

TEST (Singleton, CountsReferencesAndDeletesWithTheLast)
{
    using Shared = CPLWSingleton<CPLWResource>;
    ASSERT_EQ (Shared::sm_pInstance, nullptr);

    auto* first = Shared::CreateInstance();
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (Shared::CreateInstance(), first);
    EXPECT_EQ (Shared::sm_iRefCount, 2);

    Shared::ReleaseInstance();
    EXPECT_EQ (Shared::sm_pInstance, first);
    EXPECT_EQ (Shared::sm_iRefCount, 1);

    Shared::ReleaseInstance();
    EXPECT_EQ (Shared::sm_pInstance, nullptr);
    EXPECT_EQ (Shared::sm_iRefCount, 0);

    Shared::ReleaseInstance();  // one too many changes nothing
    EXPECT_EQ (Shared::sm_pInstance, nullptr);
    EXPECT_EQ (Shared::sm_iRefCount, 0);

    // The surplus release must not leave a negative count, or this pair would no longer balance.
    auto* fresh = Shared::CreateInstance();
    EXPECT_NE (fresh, nullptr);
    Shared::ReleaseInstance();
    EXPECT_EQ (Shared::sm_pInstance, nullptr);
}
