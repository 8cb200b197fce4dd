#pragma once
// Every registered record pair against the schema of a new database: each field's column exists in the pair's
// table with a type that holds the field, and the list and object queries open.
#include "model/HLObjectDB.h"
#include "model/HLObjectRegistry.h"
#include "worktime/records/WTObjects.h"

#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "tests/support/HLDBPatchlevelFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace hl::test::objectschema {

using patchlevel::KindName;

// The column types that hold a field of the kind.
bool Holds(THLFieldKind kind, TFieldType column) {
    using F = TFieldType;
    static const std::set<F> texts = {F::ftString, F::ftMemo, F::ftBlob};
    static const std::set<F> ordinals = {F::ftInteger, F::ftLargeint, F::ftBoolean};
    static const std::set<F> dates = {F::ftDateTime, F::ftDate, F::ftTime};
    static const std::set<F> numbers = {F::ftFloat, F::ftCurrency, F::ftInteger, F::ftLargeint};
    switch (kind) {
    case THLFieldKind::Text:
        return texts.count(column) > 0;
    case THLFieldKind::DateTime:
        return dates.count(column) > 0;
    case THLFieldKind::Float:
    case THLFieldKind::Single:
    case THLFieldKind::Currency:
        return numbers.count(column) > 0;
    default:
        return ordinals.count(column) > 0 || column == F::ftFloat;
    }
}

// Text fields whose column holds a number: the record keeps the text form its peers send, the column the number
// (the texts written there are numbers).
const std::set<std::string> kNumericTextColumns = {"messaging.notificationobject", "rights.rightsgroup"};

class ObjectSchema : public patchlevel::PatchlevelDatabase {
protected:
    void SetUp() override {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return;
        HLRegisterModelObjects();
        WTRegisterObjects();
    }

    THLDBQueryPtr Open(const std::string& sql) {
        auto q = std::make_unique<THLADQuery>(C());
        q->SQL = sql;
        q->Open();
        return q;
    }
};

TEST_P(ObjectSchema, EveryFieldHasAColumnThatHoldsIt) {
    int pairs = 0;
    for (const std::string& name : HLRegisteredObjectnames()) {
        const THLPairDef* pair = HLRegisteredPair(name);
        const THLRecordType* type = HLRegisteredRecordType(name);
        if (!pair || !type) continue;
        ++pairs;
        SCOPED_TRACE(name);
        THLDBQueryPtr object;
        ASSERT_NO_THROW(object = Open(SQLAddWhere(objectdb::ObjectSQL(*pair, *type), "1 = 0")));
        if (!pair->ListOrder.empty()) {
            EXPECT_NO_THROW(Open(
                SQLSetOrderBy(SQLAddWhere(objectdb::ListSQL(*pair, *type), "1 = 0"), std::string(pair->ListOrder))));
        }
        for (const THLFieldDef& f : type->Fields) {
            if (f.IsLocal() || f.IsReadOnly()) continue;
            const std::string column(f.ColumnName());
            const THLDBField* field = object->FindField(column);
            if (!pair->ObjectColumns.empty() && !field) continue; // left out of the object query on purpose
            ASSERT_NE(field, nullptr) << "no column " << column << " in " << pair->Table;
            const bool numericText = kNumericTextColumns.count(std::string(pair->Table) + "." + column) > 0;
            EXPECT_TRUE(f.IsBinary() || numericText || Holds(f.Kind, field->DataType()))
                << pair->Table << "." << column << " (type " << static_cast<int>(field->DataType())
                << ") does not hold field " << f.Name << " (kind " << static_cast<int>(f.Kind) << ")";
        }
    }
    EXPECT_GT(pairs, 40);
}

} // namespace hl::test::objectschema
