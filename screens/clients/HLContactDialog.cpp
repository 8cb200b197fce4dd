#include "screens/clients/HLContactDialog.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsNumbers.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "model/HLItemChanged.h"
#include "model/HLObjectsClients.h"

#include <vector>

namespace hl {

std::string HLBuildContactLetterAddress(const THLContactLetterAddressInput& in) {
    std::vector<std::string> lines;
    const auto add = [&lines](const std::string& line) {
        if (!line.empty()) lines.push_back(line);
    };
    add(!in.Clientname.empty() ? in.Clientname : in.ClientnameHint);
    add(in.Description);
    if (!in.Lastname.empty())
        add((in.SalutationText.empty() ? "" : in.SalutationText + " ") +
            (in.Firstname.empty() ? "" : in.Firstname + " ") + in.Lastname);
    add(in.Address1);
    add(in.Address2);
    if (!in.City.empty())
        add(in.Zip.empty() || IsNumber(in.Zip) ? (in.Zip.empty() ? "" : in.Zip) + " " + in.City
                                               : in.City + " " + in.Zip);
    else
        add(in.Zip);
    if (in.StateShown) add(in.State);
    add(in.Country);
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\r\n") + line;
    return text;
}

THLContactClientAttach HLContactAttachClient(THLADConnection& connection, const std::string& typedName) {
    THLContactClientAttach result;
    const std::string name = Trim(typedName);
    if (name.empty()) {
        HLShowInfoMessage("Sie müssen erst einen Kundennamen eingeben um den Kontakt anlegen zu können!",
                          "Pflichteingabe", "", "icoInfo");
        return result;
    }
    THLDBParams p;
    p.Add("name", Variant(name));
    const auto find = [&](const std::string& condition) {
        return HLDBOpenSQLFieldValue<std::string>(&connection, "select client_nr from clients where " + condition, p,
                                                  "client_nr", std::string(), true);
    };
    std::string client = find("{fn UCASE(clientname)} = {fn UCASE(:name)}");
    if (!client.empty()) {
        HLShowInfoMessage("Ein Kunde mit dem Namen\r\n\r\n\"" + name +
                              "\"\r\n\r\nist bereits vorhanden.\r\n\r\nDer neue Kontakt wird für den bestehenden "
                              "Kunden angelegt.",
                          "HINWEIS");
        return {hlccaExisting, client};
    }
    client = find("clientname = :name");
    if (!client.empty()) {
        if (!HLShowQuestion("Es ist bereits ein Kunde mit dem Namen\r\n\r\n\"" + name +
                                "\"\r\n\r\nin der Datenbank vorhanden.\r\n\r\nWollen Sie den Kontakt dort ergänzen?",
                            "Kontakt anlegen"))
            return result;
        return {hlccaExisting, client};
    }
    THLObjectClientDB created(&connection);
    created.fields.client_nr = CreateGUIDString();
    created.fields.clientname = typedName;
    if (created.WriteToDB(true) != 0) {
        HLShowErrorMessage("Fehler beim Anlegen des Kunden: " + typedName);
        return result;
    }
    HLItemChanged(hlitClient, hlicsRereadItem, created.fields.client_nr);
    return {hlccaCreated, created.fields.client_nr};
}

std::string HLContactWebsiteLink(const std::string& text) {
    const std::string t = Trim(text);
    if (t.empty() || t.find_first_of(" \r\n\t") != std::string::npos) return std::string();
    const std::string lower = LowerCase(t);
    if (lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0) return t;
    const auto colon = t.find(':');
    const auto slash = t.find('/');
    if (colon != std::string::npos && (slash == std::string::npos || colon < slash)) return std::string();
    return "https://" + t;
}

std::string HLContactMailLink(const std::string& address) {
    const std::string t = Trim(address);
    if (t.empty() || t.find_first_of("\r\n") != std::string::npos) return std::string();
    return "mailto:" + t;
}

} // namespace hl
