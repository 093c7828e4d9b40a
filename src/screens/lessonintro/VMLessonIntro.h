#pragma once

#include "courses/model/CourseTypes.h"
#include "foundation/core/Events.h"
#include "foundation/core/Owner.h"
#include "setup/tones/ToneIDs.h"

#include <QImage>
#include <QStringList>

#include <memory>

namespace velkora {

class tCourseLesson;
class tExcBase;
class tMngrStandalone;
class tVoiceListQuestion;

/// The instrument on which a lesson's examples show.
enum class tExampleInstrument : std::uint8_t { instStaff, instToneLadder };

/// The model of the lesson introduction: the kernel's current lesson, its examples, which the student hears through
/// the lesson's exercise and the MIDI player, and Begin, which starts the exercise or, for a lesson that only
/// instructs, goes on to the next lesson. Main thread only.
class tVMLessonIntro {
public:
    /// The manager shows the examples on its staff and tone ladder; it is borrowed.
    explicit tVMLessonIntro(tMngrStandalone& aInstrumentManager);
    ~tVMLessonIntro();

    /// Pauses the exercise and shows the user's selected lesson.
    void PrepareToShow();
    void UpdateLessonFromUser(bool aExampleMode);

    const tCourseLessonPtr& Lesson() const { return fLesson; }
    bool IsShowingExamples() const { return fIsShowingExamples; }
    bool HasListOfExamples() const { return fHasListOfExamples; }
    bool IsInstructionLesson() const;
    /// The user's selected lesson is the last of the running course.
    bool IsLastLesson() const;
    int PlayingButton() const { return fPlayingButton; }
    tVoiceListQuestion& QuestionVoiceList() const { return *fQuestionVoiceList; }

    QStringList GetExampleList() const;
    QString GetExampleDescription() const;
    tExampleInstrument GetExampleInstrument() const;
    tToneDefinitionType GetToneDefinitionType() const;
    QString GetBeginButtonText() const;
    int GetBeginButtonHelpTextStrId() const;
    bool Has2PlayButtons() const;
    QString GetPlayButtonText() const;
    QString GetPlayButton2Text() const;
    bool IsNewExampleButtonVisible() const;

    // The running course's pictures
    QImage CourseBackgroundImage() const;
    /// Null without a running course.
    QImage CourseImage() const;
    QByteArray GetCourseAssetBytes(const QString& aDataID) const;

    void NewExample(bool aUserClick);
    /// Zooms the staff so that the example's bars stand in rows of one or two; after the staff's width changed too.
    void FitExampleZoom();
    void DoPlayClicked(int aButtonNumber);
    /// Clearing the buffer also takes this model's handler from the player's notifications.
    void StopPlay(bool aClearBuffer);
    void DoExampleItemClicked(int aIndex);
    /// True when the exercise starts and the introduction is to close.
    bool DoBeginClicked();

    tIntegerNotifyEvent OnPlayingChanged;
    tBooleanNotifyEvent OnExampleListChanged;
    tNotifyEvent OnLessonChanged;
    tNotifyEvent OnExampleChanged;
    tNotifyEvent OnCourseIconAssetsChanged;

private:
    void UpdateLesson();
    void UpdateExamples();
    void BeginPlay(int aVoiceIndex);
    void PlayerNotification(int aCurrentBeat);
    void ShowExample();

    int fSavedLesson = -1;
    int fSavedModule = -1;
    int fLessonIndex = 0;
    int fModuleID = 0;
    tCourseLessonPtr fLesson;
    tExcBase* fExercise = nullptr;
    bool fIsShowingExamples = false;
    bool fHasListOfExamples = true;
    tCourseID fCourseID = 0;
    int fPlayingButton = 0;
    int fBarPlaying = -1;
    std::unique_ptr<tVoiceListQuestion> fQuestionVoiceList;
    tMngrStandalone& fInstrumentManager;
    tLifetime fLifetime;
};

} // namespace velkora
