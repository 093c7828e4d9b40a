#pragma once

class QLabel;

namespace velkora {

/// Measures the plain text of a label in the label's family and size, for views that size themselves to their text.
/// A label without text measures 0.
class tLabelUtils {
public:
    /// On one line, in the regular style.
    static double GetLabelTextWidth(const QLabel& aLabel);
    /// Of one line, or of all the lines that the text wraps into.
    static double GetLabelTextHeight(const QLabel& aLabel, bool aMultipleLines = false);
    /// The lines that the text wraps into at the label's width, or -1 when the font has no height.
    static int GetLabelNumberOfLines(const QLabel& aLabel);
};

} // namespace velkora
