#pragma once

#include "exercises/base/ExcBase.h"

#include <array>

namespace velkora {

/// One exercise per kind, and which one is selected. It is the only way in which the kernel and the exercise screen
/// move an exercise through its states, and it carries the handlers of the control bar, of playing the tonic, of
/// undo, and of two of the shared timers.
///
/// It always has fifteen entries, indexed by `tExerciseID`; entry 0 and the kinds that were not enabled are empty.
/// A newly selected exercise starts paused, and the old one passes through paused before it is deselected. The shared
/// timers and the GUI property handler belong to the selected exercise only.
class tExerciseList final {
public:
    using tExerciseFactory = std::function<std::unique_ptr<tExcBase>(tExerciseID aExerciseID)>;
    static constexpr int cEntryCount = Ordinal(cLastExerciseID) + 1;

    /// The host is borrowed, and may be null. The factory makes the exercise of a kind.
    explicit tExerciseList(tExerciseSet aEnabledExercises, iExerciseHost* aHost = nullptr,
                           const tExerciseFactory& aFactory = CreateExercise);
    ~tExerciseList();
    tExerciseList(const tExerciseList&) = delete;
    tExerciseList& operator=(const tExerciseList&) = delete;

    /// May be null. Throws for an index outside 0 to 14.
    tExcBase* GetItem(int aIndex) const;
    tExcBase* Item(tExerciseID aExerciseID) const { return GetItem(Ordinal(aExerciseID)); }

    /// Null when none is.
    tExcBase* Selected() const { return fSelectedExercise; }
    /// -1 after creation, 0 for none, else the kind.
    int SelectedIndex() const { return fSelectedIndex; }
    /// Throws for an index that is neither -1 nor of an entry.
    void SetSelectedIndex(int aIndex);
    tExerciseID SelectedExID() const;
    tExerciseState SelectedState() const;
    void SetSelectedState(tExerciseState aState);
    void SetSelectedPaused(bool aPaused);
    tExerciseSharedRessources& ExSharedRes() { return *fExSharedRes; }

    /// Every exercise, also those never prepared.
    virtual void ResetExercises();
    /// Leaves every exercise without lesson and out of example mode.
    void ClearLessons();

    /// The control bar's buttons 0 to 3, and 4 for stop.
    void Action_CtrlBtnExecute(int aButton);
    void Action_PlayTonicExecute();
    void Action_UndoExecute();

    void OnUserActivityTimer();
    void OnAutoNewQuestionTimer(tTimer* aSender);

    /// The selected exercise changed its state.
    std::function<void(tExcBase& aExercise)> OnExerciseStateChanged;
    /// The exercise screen's one handler, which the selected exercise's GUI state receives.
    tOnExcGuiPropertyChanged OnExcGuiPropertyChanged;

private:
    void CreateExercises(tExerciseSet aEnabledExercises, const tExerciseFactory& aFactory);
    void LessonFinished();

    std::array<std::unique_ptr<tExcBase>, cEntryCount> fItems;
    tExcBase* fSelectedExercise = nullptr;
    int fSelectedIndex = -1;
    std::unique_ptr<tExerciseSharedRessources> fExSharedRes;
    iExerciseHost* fHost;
    bool fCtrlBtnInProgress = false;
};

} // namespace velkora
