#pragma once

#include "controls/base/CtrlDoubleBuffer.h"
#include "foundation/core/Enums.h"
#include "foundation/platform/System.h"
#include "music/metre/TimeSignature.h"

#include <QImage>

#include <optional>
#include <vector>

namespace velkora {

/// The groups of bar lights, from the left.
enum class tBarType : std::uint8_t {
    btyTonality,
    btyFirstTone,
    btyCountInQuestion,
    btyQuestion,
    btyCountInAnswer,
    btyAnswer
};

/// Where the opening repeat sign stands. The closing one follows the question.
enum class tFlowBarsQuestionRepetition : std::uint8_t { fbrNone, fbrBeforeCountIn, fbrBeforeQuestion };

/// The row of lights that shows the bars, or the tones, of what is heard and played, and frames the current one.
/// With more than eight, the question condenses into one. It starts 116 high; its contents margins are its padding.
/// A high light shows its icon beside its text when every light of the row has room for both, and above it when
/// one has not; a low light puts a small icon before its text.
class tCtrlImitationBars : public tCtrlDoubleBuffer {
public:
    /// At four times the logical resolution.
    struct tPictures {
        QImage IconTonality;
        QImage IconCountIn;
        QImage IconQuestion;
        QImage IconAnswer;

        /// The application's own.
        static tPictures FromAssets();
    };

    /// The numbers and the counts are formats for one integer.
    struct tTexts {
        QString StrTonality;
        QString StrFirstTone;
        QString StrCountIn;
        /// The count-in when the lights are tones.
        QString StrGetReady;
        QString StrBarNumber;
        QString StrToneNumber;
        QString StrBarCount;
        QString StrToneCount;
        QString StrOneBar;
        QString StrOneTone;

        bool operator==(const tTexts&) const = default;
    };

    struct tLight {
        tBarType Type;
        QRectF Bounds;
        QString Text;
        bool IsFramed;
        bool HasTimeSignature;
        /// Where the icon and the text stand; they never overlap. The icon is empty when the light is too low.
        QRectF IconBox;
        QRectF TextBox;
    };

    struct tLayout {
        std::vector<tLight> Lights;
        /// Null rectangles for what is not shown.
        QRectF OpeningSign;
        QRectF ClosingSign;
        QRectF ContinuousSymbol;
    };

    explicit tCtrlImitationBars(QWidget* aParent = nullptr);

    void SetPictures(const tPictures& aPictures);
    void SetTexts(const tTexts& aTexts) { Change(fTexts, aTexts); }
    void SetStrAnswerText(const QString& aText) { Change(fStrAnswerText, aText); }

    /// Every group has one light at first.
    int BarCount(tBarType aType) const { return fBarCounts[aType]; }
    void SetBarCount(tBarType aType, int aCount) { Change(fBarCounts[aType], std::max(aCount, 0)); }
    /// Counts the bars of all groups, also when they are condensed; -1 for none.
    int BarHighlight() const { return fBarHighlight; }
    void SetBarHighlight(int aIndex) { Change(fBarHighlight, aIndex); }
    void SetBarIsTone(bool aValue) { Change(fBarIsTone, aValue); }
    void SetShowQuestionRepetition(tFlowBarsQuestionRepetition aValue) { Change(fShowQuestionRepetition, aValue); }
    void SetShowContinousSymbol(bool aValue) { Change(fShowContinousSymbol, aValue); }
    /// For the first counted bar; null for none. It is copied, so set it again when it has changed.
    void SetTimeSignature(const tTimeSignature* aTimeSignature);

    /// These two choose the height.
    bool LargeIcons() const { return fLargeIcons; }
    void SetLargeIcons(bool aValue);
    void SetScreenSizeAdaption(tScreenSizeAdaption aValue);
    /// Raises the side margins to at least this.
    void SetSafeSideMargin(int aMargin);

    /// What is drawn, and where.
    tLayout Layout() const;

protected:
    void InternalPaint(QPainter& aPainter) override;

private:
    bool IsCondensed() const;
    int LightCount(tBarType aType) const;
    int HighlightedLight() const;
    QString LightText(tBarType aType, int aIndex) const;
    const QImage& Icon(tBarType aType) const;
    void PlaceContents(std::vector<tLight>& aLights) const;
    void PaintLight(QPainter& aPainter, const tLight& aLight) const;
    void PaintTimeSignature(QPainter& aPainter, const QRectF& aBounds, double aLeft, QRgb aColor) const;

    tPictures fPictures;
    tTexts fTexts;
    QString fStrAnswerText;
    tEnumArray<tBarType::btyAnswer, int> fBarCounts{{1, 1, 1, 1, 1, 1}};
    int fBarHighlight = -1;
    tFlowBarsQuestionRepetition fShowQuestionRepetition = tFlowBarsQuestionRepetition::fbrNone;
    bool fShowContinousSymbol = false;
    bool fBarIsTone = false;
    bool fLargeIcons = true;
    tScreenSizeAdaption fScreenSizeAdaption = tScreenSizeAdaption::ssaNormal;
    std::optional<tTimeSignature> fTimeSignature;
};

} // namespace velkora
