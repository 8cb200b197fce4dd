// labels: unit
#include "servicectl/HLServiceCommandBlock.h"

#include "servicectl/HLServiceActions.h"

#include "service/tests/HLSharedRecordTesting.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace hl;

namespace {

using test::Bytes;
using test::Le64;

// The command block is state of the whole process, kept open between calls of ReadCommandBlock and
// WriteCommandBlock. TearDown therefore closes it: a block left open by one test would otherwise
// serve the next one, and the create calls counted below would no longer add up.
class HLServiceCommandBlockFile : public test::SharedBlockTest {
protected:
    void TearDown() override { CloseCommandBlock(); }
};

} // namespace

TEST(HLServiceCommandBlock, FieldsStandAtTheirOffsets) {
    struct Row {
        bool backup;
    } rows[] = {{true}, {false}};
    for (const auto& r : rows) {
        // The two dates differ and end in .5 and .75, which a double holds exactly, so swapped or
        // rounded fields show up in the byte comparison.
        THLServiceCommand command{46010.5, 46010.75, r.backup};
        const THLServiceCommandBytes b = HLServiceCommandToBytes(command);
        EXPECT_EQ(b.size(), 568u);
        Bytes expected(568, 0);
        const Bytes created = Le64(46010.5), written = Le64(46010.75);
        std::copy(created.begin(), created.end(), expected.begin() + ServiceCommandOffset::DateTimeCreated);
        std::copy(written.begin(), written.end(), expected.begin() + ServiceCommandOffset::DateTimeLastWrite);
        expected[40] = r.backup ? 1 : 0;
        EXPECT_EQ(Bytes(b.begin(), b.end()), expected) << "reserved fields and texts stay zero";
        EXPECT_EQ(HLServiceCommandFromBytes(b), command);
    }
    EXPECT_EQ(ServiceCommandOffset::BackupRequest, 40u);
    EXPECT_EQ(ServiceCommandOffset::ReservedText1, 56u);
    // The record has no gap at its end: ReservedText1 takes 56 to 311, ReservedText2 begins at
    // 312, and 312 + 256 = 568.
    EXPECT_EQ(ServiceCommandOffset::ReservedText2 + 256, kHLServiceCommandSize);
}

TEST_F(HLServiceCommandBlockFile, BackupRequestIsReadSetAndWrittenBack) {
    // Non-zero values on purpose: a read without a block succeeds, but has to overwrite all of
    // them.
    THLServiceCommand command{1, 2, true};
    EXPECT_TRUE(ReadCommandBlock(command));
    EXPECT_EQ(command, THLServiceCommand{}) << "no block: a zero record";
    EXPECT_EQ(fake.Find(kHLServiceCommandBlockName), nullptr) << "the reader creates no block";

    // What another writer left, reserved bytes included; they are not written back.
    Bytes left(568, 0x55);
    // Byte 40 is BackupRequest. The dates keep their 0x55 pattern, so DateTimeCreated has a value
    // that must survive the write.
    left[40] = 0;
    fake.Put(kHLServiceCommandBlockName, left);
    ASSERT_TRUE(ReadCommandBlock(command));
    EXPECT_FALSE(command.BackupRequest);
    command.BackupRequest = true;
    ASSERT_TRUE(WriteCommandBlock(command));

    auto content = fake.Find(kHLServiceCommandBlockName);
    ASSERT_NE(content, nullptr);
    THLServiceCommand expected = command;
    // WriteCommandBlock stamps this field itself. The comparison is exact, so Now() must give the
    // same value here as during the write.
    expected.DateTimeLastWrite = Now();
    const THLServiceCommandBytes bytes = HLServiceCommandToBytes(expected);
    EXPECT_EQ(content->Bytes, Bytes(bytes.begin(), bytes.end()));
    THLServiceCommand again;
    ASSERT_TRUE(ReadCommandBlock(again));
    EXPECT_EQ(again, expected);
    EXPECT_TRUE(again.BackupRequest);
}

TEST_F(HLServiceCommandBlockFile, BlockIsKeptAndRetried) {
    fake.FCreateFails = true;
    EXPECT_FALSE(WriteCommandBlock(THLServiceCommand{}));
    fake.FCreateFails = false;
    EXPECT_TRUE(WriteCommandBlock(THLServiceCommand{}));
    EXPECT_TRUE(WriteCommandBlock(THLServiceCommand{0, 0, true}));
    // The failed write and the one after it each try to create the block; the third write finds it
    // open and creates nothing.
    EXPECT_EQ(std::count(fake.FCalls.begin(), fake.FCalls.end(), std::string("create HLMMFCommand")), 2);
    // 100 bytes cannot hold the 568 of a record, so the block counts as missing: the read succeeds
    // with a zero record.
    fake.Put(kHLServiceCommandBlockName, Bytes(100, 1));
    THLServiceCommand command{1, 2, true};
    EXPECT_TRUE(ReadCommandBlock(command)) << "a block too small";
    EXPECT_EQ(command, THLServiceCommand{});
}

TEST_F(HLServiceCommandBlockFile, TheBackupButtonLeavesTheRequestInTheBlock) {
    ASSERT_TRUE(HLServiceRequestBackup());
    THLServiceCommand command;
    ASSERT_TRUE(ReadCommandBlock(command));
    EXPECT_TRUE(command.BackupRequest);
    // No block existed before, so the request itself must have set the creation date.
    EXPECT_NE(command.DateTimeCreated, 0);
}
