/*
 * Checks when change notices reach a listener as transactions nest, commit and roll back. Changes
 * are noted on the database inside each level, and the recorder, alive throughout, collects what
 * is published. The notice counts build on each other from block to block, so the order of the
 * blocks matters.
 */
#include "common/ChangeRecorder.h"
#include "common/TestData.h"
#include "core/Database.h"
#include "core/DbError.h"
#include "core/Transaction.h"

#include <gtest/gtest.h>

using namespace bedrent;

// Savepoints: what an inner level changed lands with the outer commit, or goes with a rollback
// of either level.
TEST(ChangeNoticesTest, NestedLevelsPublishOnlyWhatTheOutermostCommitKeeps)
{
    test::TestDataFile file;
    Database &db = file.db();
    test::ChangeRecorder recorder;
    {
        Transaction outer(db);
        db.noteChange(DataChange::bed("A01"));
        {
            Transaction kept(db);
            db.noteChange(DataChange::bill("KD1"));
            kept.commit();
        }
        {
            // Leaves its scope without a commit, so its destructor rolls back and A02 must vanish
            // while A01 and KD1 stay pending.
            Transaction undone(db);
            db.noteChange(DataChange::bed("A02"));
        }
        EXPECT_TRUE(recorder.notices.empty()) << "nothing is told before the outermost commit";
        outer.commit();
    }
    // One merged notice is expected, holding bed A01 and bill KD1 together, not one notice for
    // each level.
    DataChange expected = DataChange::bed("A01");
    expected.bills.insert("KD1");
    ASSERT_EQ(recorder.notices.size(), 1u);
    EXPECT_EQ(recorder.notices[0], expected);

    {
        Transaction dropped(db);
        db.noteChange(DataChange::wholeFile());
    }
    {
        Transaction empty(db);
        empty.commit();
    }
    EXPECT_EQ(recorder.notices.size(), 1u) << "a rollback and an empty commit tell nothing";

    db.noteChange(DataChange::type("普通床"));
    ASSERT_EQ(recorder.notices.size(), 2u) << "outside a transaction the write has landed already";
    EXPECT_EQ(recorder.notices[1], DataChange::type("普通床"));
}
