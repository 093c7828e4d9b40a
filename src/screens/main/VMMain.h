#pragma once

#include "foundation/core/Enums.h"
#include "foundation/core/Owner.h"
#include "foundation/types/Windows.h"

#include <QRectF>
#include <QString>

namespace velkora {

class tCourseLesson;

/// How each screen is hosted, which decides the slot in which it is recorded.
tWindowShowingCategory WindowCategory(tWindowShowing aWindow);
/// As screen reports name the categories.
inline constexpr auto cWindowCategoryNames =
    EnumNames<tWindowShowingCategory>("None", "Main", "Modal", "Popup", "Popup2", "Home", "Overlay", "Current");

/// The record of the main window: which screen shows in each category, and which one the user effectively sees.
/// Every change of what the user sees goes to the usage analytics, and the diagnostic context names it.
class tVMMain {
public:
    tVMMain();
    ~tVMMain();
    tVMMain(const tVMMain&) = delete;
    tVMMain& operator=(const tVMMain&) = delete;

    /// Records the screen in its category's slot, or empties the slot.
    void SetWindowShowing(tWindowShowing aWindow, bool aShow);
    /// The main screen; `wsHome` when none is recorded.
    tWindowShowing WindowShowingMain() const;
    /// `wsNone` is recorded as `wsHome`.
    void SetWindowShowingMain(tWindowShowing aWindow);
    /// What shows in a category, `wsNone` when nothing does; `wscCurrent` is the effective screen.
    tWindowShowing Showing(tWindowShowingCategory aCategory) const { return fList[aCategory]; }

    /// The short name of the effective screen.
    QString ScreenDescription() const;
    /// With what shows in the other categories, the previous screen and the marker: "Exercise - Popup:MicWizard".
    QString ScreenDescriptionDetailed() const;

    /// The toolbar's progress: questions asked, of how many, and the score; "∞" for an endless exercise.
    QString GetQuestionResultShort() const;
    int GetQuestionsAskedCount() const;
    /// The toolbar's lesson button: "Lesson 2.3 - Intervals", or the customised exercise.
    QString GetCurrentLessonShort(const tCourseLesson* aLesson) const;
    QString GetLabelCorrectTotal() const;
    QString GetLabelQuestionXresult() const;
    QString GetLabelScoreValue() const;
    QString GetLastResultStr() const;

    static void ManualCheckForUpdates();
    /// Opens a course file as the user's own course, on the home screen only.
    void SetUserAssignedCourse(const QString& aCoursePath);
    /// Adds a tone that many scale steps from the selected note of the answer, where the exercise allows it.
    static void AddRelativeTone(int aDiatonicInterval);

    /// Our earlier major versions kept no data that this one reads.
    static bool SupportsPreviousVersionImport() { return false; }

    /// Covers the client area with an image of the given size, keeping its proportions and cutting equally on the
    /// sides that stick out.
    static QRectF CalcBackgroundImageBounds(double aClientWidth, double aClientHeight, double aBitmapWidth,
                                            double aBitmapHeight);

    /// Receives each change of the effective screen (for analytics): the new one, the previous, the description.
    std::function<void(tWindowShowing aCurrent, tWindowShowing aPrevious, const QString& aDetails)> OnScreenChanged;

private:
    void Record(tWindowShowingCategory aCategory, tWindowShowing aWindow);

    using tSlots = tEnumArray<tWindowShowingCategory::wscCurrent, tWindowShowing>;
    tSlots fList;
    tSlots fPrevious;
    tLifetime fLifetime;
};

} // namespace velkora
