/*
 * Answers the broadcast's questions by position: a form number picks a top-level window, a
 * component number one of its lists that have a receiver. Nothing is stored between calls, so a
 * number holds only until the windows or their lists change.
 */
#include "ui/lists/widgets/qdHLItemChangedForms.h"

#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QApplication>
#include <QWidget>

#include <vector>

namespace hl {

namespace {

class TWindows : public IHLItemChangedForms {
public:
    int FormCount() const override { return static_cast<int>(Windows().size()); }
    int ComponentCount(int form) const override { return static_cast<int>(Lists(form).size()); }
    THLItemChangedReceiver* ReceiverAt(int form, int component) const override {
        const std::vector<TqdHLCustomTree*> lists = Lists(form);
        // A list may have gone since the count was taken; a number past the end then gives null
        // instead of reading outside the vector.
        if (component < 0 || component >= static_cast<int>(lists.size())) return nullptr;
        return lists[static_cast<std::size_t>(component)]->ItemChangedReceiver;
    }

private:
    static std::vector<QWidget*> Windows() {
        std::vector<QWidget*> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isWindow()) windows.push_back(w);
        return windows;
    }
    static std::vector<TqdHLCustomTree*> Lists(int form) {
        const std::vector<QWidget*> windows = Windows();
        std::vector<TqdHLCustomTree*> lists;
        if (form < 0 || form >= static_cast<int>(windows.size())) return lists;
        QWidget* window = windows[static_cast<std::size_t>(form)];
        // findChildren leaves out the window itself, so a list that is its own window is added
        // here, ahead of the lists inside it.
        if (auto* own = qobject_cast<TqdHLCustomTree*>(window); own && own->ItemChangedReceiver) lists.push_back(own);
        for (TqdHLCustomTree* tree : window->findChildren<TqdHLCustomTree*>())
            if (tree->ItemChangedReceiver) lists.push_back(tree);
        return lists;
    }
};

} // namespace

std::shared_ptr<IHLItemChangedForms> HLItemChangedFormsOfWindows() {
    return std::make_shared<TWindows>();
}

void HLInstallItemChangedForms() {
    HLSetItemChangedForms(HLItemChangedFormsOfWindows());
}

} // namespace hl
