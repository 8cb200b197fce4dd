#pragma once
// The price lists on a database at the program's level: the acting user (the creator of the rows), the list's core
// attached as that user, the dialogs reset after a test; for a row list of a price-table version (the rates, the day
// factors) the binding on the version and a stored value of a row. The suite inserts its rows between
// SetUpWithCreator and the attach.
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDesktopContext.h"
#include "tests/support/HLTestUserRights.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <memory>
#include <string>

namespace hl::test::prices {

// A price list on the database at the program's level, acting as the user kMe ("Anna Alt"), who logs in as the
// programs log her in: her own rights group holds the rights of the price tables and the item templates.
class PricesListDB : public patchlevel::PatchlevelDatabase {
protected:
    const std::string kMe = patchlevel::Id(1);

    // The database with the acting user; false when the kind is skipped or failed.
    bool SetUpWithCreator() {
        SetUpAtProgramLevel();
        if (IsSkipped() || HasFatalFailure()) return false;
        TDataBuilder(C()).User().Key(kMe).FirstName("Anna").LastName("Alt").Insert();
        GrantRights(C(), kMe,
                    {hlrights::ViewPricetables, hlrights::NewPricetables, hlrights::EditPricetables,
                     hlrights::DeletePricetables, hlrights::ViewCatalogItems, hlrights::NewCatalogItems,
                     hlrights::EditCatalogItems, hlrights::DeleteCatalogItems, hlrights::PricesVisible});
        fStart = std::make_unique<TProgramStart>(*C());
        return true;
    }
    // The core on the connection (its user the acting one) with the context of the user and the definition,
    // initialised.
    void AttachCore(TqdHLListCore& core, IHLListDefinition& definition) {
        C()->HLUserNr = kMe;
        core.Connection = C();
        core.Context = fStart->ContextPtr(kMe); // the list acts as the user of the rows
        core.SetDefinition(&definition);
        core.Initialize();
    }
    void TearDown() override {
        HLSetDialogInteraction(nullptr);
        fStart.reset();
        PatchlevelDatabase::TearDown();
    }
    std::unique_ptr<TProgramStart> fStart;
};

template <class TBinding> class PricetableRowsDB : public PricesListDB {
protected:
    const std::string kVersion = patchlevel::Id(40);

    // The table of the rows and its key column (names of the test).
    PricetableRowsDB(const char* table, const char* keyColumn) : fTable(table), fKeyColumn(keyColumn) {}

    // The binding on the version as the acting user, its list's core attached.
    void AttachList() {
        fBinding.MasterPricetable_Nr = kVersion;
        fBinding.Kind = GetParam();
        fBinding.UserNr = kMe;
        fBinding.Core = &fCore;
        AttachCore(fCore, fBinding);
    }
    // The column of the row as stored ("<null>" for null or no row).
    std::string Stored(const std::string& nr, const std::string& column) {
        THLDBParams p;
        p.Add("nr", Variant(nr));
        return HLDBOpenSQLFieldValue(C(), "select " + column + " from " + fTable + " where " + fKeyColumn + " = :nr", p,
                                     std::string(), std::string("<null>"), true);
    }
    TBinding fBinding;
    TqdHLListCore fCore;

private:
    std::string fTable, fKeyColumn;
};

} // namespace hl::test::prices
