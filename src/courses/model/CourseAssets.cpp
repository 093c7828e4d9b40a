#include "courses/model/CourseAssets.h"

#include <QRegularExpression>

namespace velkora {

QByteArray tCourseAssets::GetAssetBytes(const QString& aDataID) const
{
    const tAssetData* lAsset = GetAsset(aDataID);
    return lAsset ? lAsset->Bytes() : QByteArray();
}

QImage tCourseAssets::GetImage(const QString& aDataID) const
{
    const tAssetData* lAsset = GetAsset(aDataID);
    return lAsset && lAsset->IsBitmap() ? lAsset->AsBitmap() : QImage();
}

QString tCourseAssets::ImportPictures(const tCourseAssets& aSource, QString aHtml)
{
    static const QRegularExpression cPictureSource(R"(\bsrc\s*=\s*(?|"([^"]+)|'([^']+)|([^\s>]+)))",
                                                   QRegularExpression::CaseInsensitiveOption);
    for (auto lMatch = cPictureSource.match(aHtml); lMatch.hasMatch();
         lMatch = cPictureSource.match(aHtml, lMatch.capturedStart(1))) {
        if (const tAssetData* lPicture = aSource.GetAsset(lMatch.captured(1)))
            aHtml.replace(lMatch.capturedStart(1), lMatch.capturedLength(1), AddUnderFreeID(*lPicture));
    }
    return aHtml;
}

QString tCourseAssets::AddUnderFreeID(const tAssetData& aAsset)
{
    QString lID = aAsset.Name();
    for (int lNumber = 2; GetAsset(lID) && GetAssetBytes(lID) != aAsset.Bytes(); ++lNumber)
        lID = QString::number(lNumber) + '-' + aAsset.Name();
    if (!GetAsset(lID))
        Add(tAssetData(lID, aAsset.DataType(), aAsset.Flags(), aAsset.Bytes()));
    return lID;
}

} // namespace velkora
