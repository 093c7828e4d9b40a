#pragma once

#include "controls/base/CtrlDoubleBuffer.h"

#include <cstdint>
#include <vector>

namespace velkora {

/// The strip of one cell for each question of a lesson, coloured by its result, with the current one framed.
/// It starts 10 high; its contents margins are its padding.
class tCtrlQuestionProgress : public tCtrlDoubleBuffer {
public:
    enum class tQuestionProgressState : std::uint8_t {
        qpsNotAnswered,
        qpsAnswered, ///< The result is not shown.
        qpsCorrect,
        qpsAlmostCorrect,
        qpsWrong
    };

    explicit tCtrlQuestionProgress(QWidget* aParent = nullptr);

    /// The questions that may follow the fixed ones. They get their cells at the next `SetFixedCount`.
    void SetSupplementalCount(int aCount);
    /// Also resets the progress.
    void SetFixedCount(int aCount);
    void ResetProgress();
    int TotalQuestionCount() const { return static_cast<int>(fQuestionState.size()); }

    /// From 0; -1 for none. A question beyond the last cell makes the strip grow.
    int CurrentQuestion() const { return fCurrentQuestion; }
    void SetCurrentQuestion(int aIndex);
    /// For the current question, if there is one: 1 almost correct, 2 correct, 3 answered, any other wrong.
    void SetQuestionResult(int aResult);

    /// True makes the strip lower, and false leaves it as it is.
    void SetIsSmallSize(bool aValue);

protected:
    void InternalPaint(QPainter& aPainter) override;

private:
    QRgb CellColor(int aIndex) const;

    std::vector<tQuestionProgressState> fQuestionState;
    int fCurrentQuestion = -1;
    int fQuestionCount = 0;
    int fCertainSupplementalQuestions = 0;
};

} // namespace velkora
