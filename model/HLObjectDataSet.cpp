// The record mapping over datasets: the rows that a synchronising client keeps (a query result or a table in
// memory), with the change-time checks of the record objects.
#include "data/HLFuncsDBCoreDataSet.h"
#include "model/HLObject.h"
#include "model/HLObjectMapping.h"
#include "model/HLObjectRows.h"

namespace hl {

// Codes: 5 without a dataset, 1 for an empty one, leaving the record untouched in both cases. The
// final false asks for the full read, whose result is not looked at here.
int RttiReadFieldsFromDataset(THLDataSet* dataset, const THLRecordType& type, void* record) {
    if (!dataset) return 5;
    if (dataset->IsEmpty()) return 1;
    rows::ReadFields(*dataset, type, record, false);
    return 0;
}

int RttiWriteFieldsToDataset(THLDataSet* dataset, const THLRecordType& type, const void* record) {
    if (!dataset) return 5;
    // An empty dataset gets a new row, otherwise the current row is overwritten, so the caller
    // must stand on the right row first. WriteFields needs the append or edit state, which Post
    // ends.
    if (dataset->IsEmpty())
        dataset->Append();
    else
        dataset->Edit();
    rows::WriteFields(*dataset, type, record);
    dataset->Post();
    return 0;
}

int RttiReadListFieldsFromDataset(THLDataSet* dataset, const THLRecordType& type, void* record) {
    if (!dataset || dataset->IsEmpty()) return 5;
    return rows::ReadFields(*dataset, type, record, true) ? 0 : 5;
}

int THLObject::ReadFromDataset(THLDataSet* dataset, TDateTime lastchange, bool checkLastChange) {
    if (checkLastChange && dataset) {
        const TDateTime rowChange = dataset->FieldByName("lastchange").AsDateTime();
        // With lastchange 10, a row stamped 10 gives 5, while 11 is read; an unstamped row (0) is
        // read too.
        if (rowChange <= lastchange && rowChange != 0) return 5;
    }
    return RttiReadFieldsFromDataset(dataset, *fType, fFields);
}

int THLObject::WriteToDataset(THLDataSet* dataset, TDateTime lastchange, bool checkLastChange) {
    if (checkLastChange && lastchange != 0 && dataset) {
        const TDateTime rowChange = dataset->FieldByName("lastchange").AsDateTime();
        // Equal stamps also refuse: for lastchange 10, rows at 10 and 11 give 5, a row at 9 is
        // overwritten.
        if (rowChange >= lastchange) return 5;
    }
    return RttiWriteFieldsToDataset(dataset, *fType, fFields);
}

} // namespace hl
