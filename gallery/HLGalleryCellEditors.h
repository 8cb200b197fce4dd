#pragma once
// A list of fixed rows whose first row shows its cell editors open, for the gallery pages of the cell editors.
#include "ui/lists/widgets/qdHLVirtualTreeEditors.h"

#include <QStringList>

#include <vector>

class QTreeView;

namespace hl {

QTreeView* HLGalleryCellEditorList(const QStringList& headers, const std::vector<QStringList>& rows,
                                   TqdHLEditLinkDelegate::TLinkFactory factory, const std::vector<int>& widths);

} // namespace hl
