#pragma once
// The business-term translation of a window: the caption and the texts of its controls, once per window.
class QWidget;

namespace hl {

// Translates the window's title and its controls' captions, hints, items and placeholder texts once (the window
// keeps the mark "hlTranslated"); nothing while the translation is not active. A control whose name begins,
// from its third character, with "Businesstranslations" is left as it is.
void TranslateFormBusinessTerms(QWidget* form);

} // namespace hl
