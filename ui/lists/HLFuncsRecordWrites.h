#pragma once
// The write of a record twin by a window or a command of the desktop: the record is written for the user the window
// acts for (its context's user, in his settings), so that the change stamps (`lastchangeby_nr`, and `creator_nr` of a
// new record) and the creator's workgroup name him, whichever user the program's main thread has. The twin's own
// context is put back afterwards. Header only: the callers link the record twins.
#include "funcs/HLFuncsRequestContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLObject.h"

namespace hl {

// Runs write (the record's own write, e.g. its WriteToDB) with the record acting for the user on the connection in
// his settings (the given ones, else the user's). write's answer.
template <class TWrite>
auto HLWriteRecordAs(THLObject& record, const THLUserContext& user, THLADConnection& c, TWrite&& write,
                     const TSysConfiguration* settings = nullptr) {
    THLUserRequest request(user, c, settings);
    struct TRestore {
        THLObject& Record;
        THLRequestContext* Before;
        ~TRestore() { Record.context = Before; }
    } restore{record, record.context};
    record.context = &request;
    return write();
}

// Writes the record (WriteToDB) for the user on the connection. The twin's answer (0: written).
inline int HLWriteRecordFor(THLObject& record, const THLUserContext& user, THLADConnection& c,
                            bool updateLastChange = true) {
    return HLWriteRecordAs(record, user, c, [&record, updateLastChange] { return record.WriteToDB(updateLastChange); });
}

} // namespace hl
