// labels: unit
// The item-changed broadcast over a fake set of open windows: the order of the walk, the sender skipped, the
// "handled" stop, the suspension, windows that close while it runs, and what receivers' failures do.
#include "model/HLItemChanged.h"

#include "core/HLException.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace hl {
namespace {

// A list view that records its calls in a shared journal and then runs an optional action.
class TListView : public THLItemChangedReceiver {
public:
    TListView(std::string name, std::vector<std::string>& journal) : fName(std::move(name)), fJournal(journal) {}
    void ItemChanged(THLItemType, THLItemChangedState& itemstate, const std::string& guid_nr, const std::string&,
                     const THLItemChangedReceiver*) override {
        fJournal.push_back(fName + ":" + guid_nr);
        if (Action) Action(itemstate);
    }
    std::function<void(THLItemChangedState&)> Action;

private:
    std::string fName;
    std::vector<std::string>& fJournal;
};

// Windows of components; a null component stands for anything that is no receiving list view.
class TForms : public IHLItemChangedForms {
public:
    int FormCount() const override { return static_cast<int>(Forms.size()); }
    int ComponentCount(int form) const override { return static_cast<int>(Forms.at(form).size()); }
    THLItemChangedReceiver* ReceiverAt(int form, int component) const override { return Forms.at(form).at(component); }
    std::vector<std::vector<THLItemChangedReceiver*>> Forms;
};

class ItemChanged : public ::testing::Test {
protected:
    void SetUp() override {
        HLSetItemChangedForms(fForms);
        HLSetItemChangedHandler([this](THLItemType, THLItemChangedState, const std::string& nr, const std::string&) {
            fJournal.push_back("program:" + nr);
        });
        // Window 0: a, something else, b; window 1: c, d.
        fForms->Forms = {{&fA, nullptr, &fB}, {&fC, &fD}};
    }
    void TearDown() override {
        HLSetItemChangedForms(nullptr);
        HLSetItemChangedHandler(nullptr);
        HLItemChangedSuspended = false;
    }
    std::vector<std::string> fJournal;
    std::shared_ptr<TForms> fForms = std::make_shared<TForms>();
    TListView fA{"a", fJournal}, fB{"b", fJournal}, fC{"c", fJournal}, fD{"d", fJournal};
};

TEST_F(ItemChanged, WalksTheWindowsAndTheirComponentsFromTheLastOneDown) {
    const struct {
        const char* Name;
        THLItemChangedState State;
        const THLItemChangedReceiver* Self;
        std::vector<std::string> Calls;
    } cases[] = {
        {"every list view, then the program", hlicsNew, nullptr, {"d:1", "c:1", "b:1", "a:1", "program:1"}},
        {"the sender is skipped", hlicsRereadItem, &fC, {"d:1", "b:1", "a:1", "program:1"}},
        {"opening the edit dialog reaches no list view", hlicsOpenDialogEdit, nullptr, {"program:1"}},
    };
    for (const auto& c : cases) {
        fJournal.clear();
        HLItemChanged(hlitTodo, c.State, "1", "", c.Self);
        EXPECT_EQ(fJournal, c.Calls) << c.Name;
    }
}

TEST_F(ItemChanged, AnotherThreadReachesTheProgramWideReceiverOnly) {
    std::thread([] { HLItemChanged(hlitTodo, hlicsNew, "9"); }).join();
    EXPECT_EQ(fJournal, (std::vector<std::string>{"program:9"}));
}

TEST_F(ItemChanged, AHandledBroadcastStopsAtOnce) {
    fC.Action = [](THLItemChangedState& state) { state = hlicsHandled; };
    HLItemChanged(hlitProject, hlicsUpdateAndSelect, "7");
    EXPECT_EQ(fJournal, (std::vector<std::string>{"d:7", "c:7"})) << "no lower window, no program-wide receiver";
}

TEST_F(ItemChanged, NothingWhileSuspended) {
    HLItemChangedSuspended = true;
    HLItemChanged(hlitTodo, hlicsDelete, "1");
    EXPECT_TRUE(fJournal.empty());
    HLItemChangedSuspended = false;
    HLItemChanged(hlitTodo, hlicsDelete, "1");
    EXPECT_EQ(fJournal.size(), 5u);
}

TEST_F(ItemChanged, WindowsAndComponentsThatCloseDuringTheWalkAreSkipped) {
    // d closes its own window; c, on it, is not called; window 0 loses its last component while b runs.
    fD.Action = [this](THLItemChangedState&) { fForms->Forms.pop_back(); };
    fB.Action = [this](THLItemChangedState&) { fForms->Forms[0].pop_back(); };
    HLItemChanged(hlitClient, hlicsNew, "2");
    EXPECT_EQ(fJournal, (std::vector<std::string>{"d:2", "b:2", "a:2", "program:2"}));
}

TEST_F(ItemChanged, AReceiversFailureEndsTheBroadcast) {
    fC.Action = [](THLItemChangedState&) { throw Exception("kaputt"); };
    EXPECT_NO_THROW(HLItemChanged(hlitNote, hlicsNew, "3"));
    EXPECT_EQ(fJournal, (std::vector<std::string>{"d:3", "c:3"}));

    fJournal.clear();
    fC.Action = [](THLItemChangedState&) { throw std::logic_error("other"); };
    EXPECT_THROW(HLItemChanged(hlitNote, hlicsNew, "3"), std::logic_error);
    EXPECT_EQ(fJournal, (std::vector<std::string>{"d:3", "c:3"}));
}

} // namespace
} // namespace hl
