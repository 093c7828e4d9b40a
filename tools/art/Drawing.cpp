/*
 * Draws a manifest entry as a strip with one part per set of states. For each part the SVG sources
 * are stripped of elements that its states hide, rendered over one another, and then given the
 * effects of state words such as "hover". Errors in a source are thrown as tArtError with its
 * path.
 */
#include "Drawing.h"

#include <QPainter>
#include <QSvgRenderer>

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>

namespace velkora::art {
namespace {

/// What a state word does to the whole of its part.
struct tEffect {
    const char* State;
    /// Laid over the drawn pixels only.
    QRgb Veil;
    int DropPixels = 0;
    double Opacity = 1;
};

// Effects are applied in this order, so a part that is both "hover" and "down" is lightened before
// it is darkened and moved.
constexpr tEffect cEffects[] = {
    {.State = "hover", .Veil = qRgba(255, 255, 255, 32)},
    {.State = "down", .Veil = qRgba(0, 0, 0, 48), .DropPixels = 2},
    {.State = "disabled", .Veil = qRgba(128, 136, 148, 176), .Opacity = 0.45},
};

QImage ClearImage(QSize aSize)
{
    QImage lImage(aSize, QImage::Format_ARGB32_Premultiplied);
    lImage.fill(Qt::transparent);
    return lImage;
}

bool NamesAnyState(pugi::xml_attribute aAttribute, const QStringList& aStates)
{
    return std::ranges::any_of(QString(aAttribute.value()).split(' '),
                               [&](const QString& aState) { return aStates.contains(aState); });
}

// One matching word is enough, and data-unless wins: with data-when="hover" and
// data-unless="disabled", an element is hidden in "hover disabled". Without either attribute it is
// shown.
bool IsShown(pugi::xml_node aElement, const QStringList& aStates)
{
    const pugi::xml_attribute lWhen = aElement.attribute("data-when");
    return (!lWhen || NamesAnyState(lWhen, aStates)) && !NamesAnyState(aElement.attribute("data-unless"), aStates);
}

void RemoveHiddenElements(pugi::xml_node aParent, const QStringList& aStates)
{
    for (pugi::xml_node lChild = aParent.first_child(); lChild;) {
        // Fetched first, because removing the child invalidates it.
        const pugi::xml_node lNext = lChild.next_sibling();
        if (IsShown(lChild, aStates))
            RemoveHiddenElements(lChild, aStates);
        else
            aParent.remove_child(lChild);
        lChild = lNext;
    }
}

QByteArray SourceInStates(const QString& aPath, const QStringList& aStates)
{
    const QByteArray lBytes = ReadFile(aPath);
    pugi::xml_document lDocument;
    if (const auto lResult = lDocument.load_buffer(lBytes.data(), lBytes.size()); !lResult)
        throw tArtError(QString("%1: %2 at byte %3").arg(aPath, lResult.description()).arg(lResult.offset));
    // Looks at the whole source before anything is removed, so even an element hidden in these
    // states is refused.
    if (lDocument.select_node("//filter | //mask | //clipPath"))
        throw tArtError(aPath + ": Qt draws no filter, mask or clip path");

    RemoveHiddenElements(lDocument, aStates);
    std::ostringstream lSource;
    lDocument.save(lSource, "", pugi::format_raw);
    return QByteArray::fromStdString(lSource.str());
}

QImage WithEffect(const QImage& aPart, const tEffect& aEffect)
{
    QImage lResult = ClearImage(aPart.size());
    QPainter lPainter(&lResult);
    lPainter.setOpacity(aEffect.Opacity);
    // Moving the part down pushes its lowest rows out of the image, which keeps its size.
    lPainter.drawImage(0, aEffect.DropPixels, aPart);
    // The veil has its own alpha and must not be weakened by the part's opacity.
    lPainter.setOpacity(1);
    // Keeps the alpha of what is already drawn, so clear pixels stay clear.
    lPainter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    lPainter.fillRect(lResult.rect(), QColor::fromRgba(aEffect.Veil));
    return lResult;
}

QImage DrawPart(const tEntry& aEntry, const QStringList& aStates)
{
    QImage lPart = ClearImage(aEntry.PartSize);
    // Later files are drawn over earlier ones.
    for (const QString& lPath : aEntry.Files) {
        QSvgRenderer lRenderer(SourceInStates(lPath, aStates));
        if (!lRenderer.isValid())
            throw tArtError(lPath + ": not a drawing that Qt can read");
        lRenderer.setAspectRatioMode(Qt::KeepAspectRatio);
        // Ends with each round, so no painter is active on lPart when an effect replaces it.
        QPainter lPainter(&lPart);
        lRenderer.render(&lPainter, lPart.rect());
    }
    for (const tEffect& lEffect : cEffects)
        if (aStates.contains(lEffect.State))
            lPart = WithEffect(lPart, lEffect);
    return lPart;
}

} // namespace

QImage DrawPicture(const tEntry& aEntry)
{
    const int lPartWidth = aEntry.PartSize.width();
    // Four parts 24 pixels wide give a strip of 96.
    QImage lStrip = ClearImage({lPartWidth * static_cast<int>(aEntry.Parts.size()), aEntry.PartSize.height()});
    QPainter lPainter(&lStrip);
    for (int lLeft = 0; const QStringList& lStates : aEntry.Parts) {
        lPainter.drawImage(lLeft, 0, DrawPart(aEntry, lStates));
        lLeft += lPartWidth;
    }
    return lStrip;
}

} // namespace velkora::art
