#pragma once
// The services every screen area's commands reach (ui/lists/HLFuncsScreenServices.h), faked for tests in one line:
// TScreenServicesFake notes each call that does something as "Name|argument|..." in Calls and answers from its
// script: the input dialogs with OK and the scripted values (Cancel: "cancelled"), the clipboard with Clipboard,
// the time measurement and the print with Result, the export with ExportFile, the progress window with "go on" up
// to the position CancelAt; reading the list again is noted in Reads.
//   test::TScreenServicesFake services;
//   services.Date = EncodeDate(2024, 4, 2);
//   services.Install(commands.Services);
// The fake must outlive the services it filled.
#include "ui/lists/HLFuncsScreenServices.h"

#include <algorithm>
#include <string>
#include <vector>

namespace hl::test {

class TScreenServicesFake {
public:
    bool Cancel = false;
    TDateTime Date = 0, From = 0, Till = 0;
    std::string Text;
    std::string Clipboard;
    std::string ExportFile;
    bool Result = true;
    int CancelAt = -1; // the progress position at which the user cancels; -1: never
    std::vector<std::string> Calls;
    std::vector<std::string> Reads;

    // The calls of that name, without it ("caption|prompt").
    std::vector<std::string> CallsOf(const std::string& name) const {
        std::vector<std::string> found;
        for (const std::string& c : Calls)
            if (c == name)
                found.emplace_back();
            else if (c.rfind(name + "|", 0) == 0)
                found.push_back(c.substr(name.size() + 1));
        return found;
    }
    int Count(const std::string& name) const { return static_cast<int>(CallsOf(name).size()); }

    void Install(THLScreenServices& s) {
        s.Input.InputDateRange = [this](const std::string& caption, const std::string& from, const std::string& till,
                                        TDateTime& dateFrom, TDateTime& dateTill) {
            Note({"InputDateRange", caption, from, till});
            if (Cancel) return false;
            dateFrom = From;
            dateTill = Till;
            return true;
        };
        s.Input.InputText = [this](const std::string& caption, const std::string& prompt, int, std::string& text) {
            return Answer({"InputText", caption, prompt, text}, text);
        };
        s.Input.InputDate = [this](const std::string& caption, const std::string& prompt, TDateTime& date) {
            Note({"InputDate", caption, prompt});
            if (Cancel) return false;
            date = Date;
            return true;
        };
        s.Input.InputMemo = [this](const std::string& caption, const std::string& label, const std::string& key,
                                   std::string& text) {
            return Answer({"InputMemo", caption, label, key, text}, text);
        };
        s.Input.PickTextphrase = [this](std::string& text) { return Answer({"PickTextphrase"}, text); };
        s.Clipboard.CopyToClipboard = [this] { Note({"CopyToClipboard"}); };
        s.Clipboard.ClipboardText = [this] { return Clipboard; };
        s.TimeMeasurement.StartProject = [this](const std::string& project_nr, const std::string& todo_nr,
                                                const std::string& comment, bool retroactively) {
            Note({"StartProject", project_nr, todo_nr, comment, retroactively ? "1" : "0"});
            return Result;
        };
        s.TimeMeasurement.StopProject = [this] { Note({"StopProject"}); };
        s.TimeMeasurement.RunningTimestamp = [this](int command) {
            Note({"RunningTimestamp", std::to_string(command)});
        };
        s.TimeMeasurement.EndTimestamp = [this](const std::string& times_nr) {
            Note({"EndTimestamp", times_nr});
            return Result;
        };
        s.Outputs.ExportToExcel = [this] {
            Note({"ExportToExcel"});
            return ExportFile;
        };
        s.Outputs.OpenDocument = [this](const std::string& path) { Note({"OpenDocument", path}); };
        s.Outputs.Print = [this](const std::string& key, bool preview) {
            Note({"Print", key, preview ? "1" : "0"});
            return Result;
        };
        s.Outputs.Progress = [this](const std::string& text, int position, int count) {
            Note({"Progress", text, std::to_string(position), std::to_string(count)});
            return CancelAt < 0 || position < CancelAt;
        };
        s.Window.DisplayStatus = [this] { Note({"DisplayStatus"}); };
        s.Window.DropDown = [this](int command) { Note({"DropDown", std::to_string(command)}); };
        s.Window.Read = [this](TqdHLListCore&, const std::string& key) {
            Reads.push_back(key);
            return true;
        };
    }

private:
    void Note(const std::vector<std::string>& parts) {
        std::string call;
        for (const std::string& p : parts) call += (call.empty() ? "" : "|") + p;
        Calls.push_back(call);
    }
    bool Answer(const std::vector<std::string>& call, std::string& text) {
        Note(call);
        if (Cancel) return false;
        text = Text;
        return true;
    }
};

} // namespace hl::test
