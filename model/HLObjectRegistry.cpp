#include "model/HLObjectRegistry.h"

#include "model/HLLoginTokens.h"
#include "model/HLObjectSystem.h"
#include "model/HLObjectsActivities.h"
#include "model/HLObjectsApplog.h"
#include "model/HLObjectsClients.h"
#include "model/HLObjectsDocuments.h"
#include "model/HLObjectsInvoices.h"
#include "model/HLObjectsItems.h"
#include "model/HLObjectsMessaging.h"
#include "model/HLObjectsNotes.h"
#include "model/HLObjectsPrices.h"
#include "model/HLObjectsProjects.h"
#include "model/HLObjectsStates.h"
#include "model/HLObjectsUsergroups.h"

namespace hl {

void HLRegisterModelObjects() {
    HLRegisterClientObjects();
    HLRegisterProjectObjects();
    HLRegisterLoginObjects();
    HLRegisterNoteObjects();
    HLRegisterActivityObjects();
    HLRegisterInvoiceObjects();
    HLRegisterItemObjects();
    HLRegisterDocumentObjects();
    HLRegisterMessagingObjects();
    HLRegisterSystemObject();
    HLRegisterUsergroupObjects();
    HLRegisterPriceObjects();
    HLRegisterStateObjects();
    HLRegisterApplogObjects();
}

} // namespace hl
