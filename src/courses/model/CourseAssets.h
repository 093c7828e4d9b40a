#pragma once

#include "foundation/assets/AssetContainer.h"

namespace velkora {

/// The pictures that a course carries: those of its descriptions, and perhaps its own icon and background.
class tCourseAssets : public tAssetContainer {
public:
    static constexpr const char* cIconID = "CourseIcon";
    static constexpr const char* cBackgroundID = "CourseBackground";

    /// Empty for an unknown id.
    QByteArray GetAssetBytes(const QString& aDataID) const;
    /// Null for an unknown id, and for data that is no picture.
    QImage GetImage(const QString& aDataID) const;

    /// Copies the pictures that an HTML text shows. One whose id is taken by another picture gets a new id, so the
    /// result is the text as it must read here.
    QString ImportPictures(const tCourseAssets& aSource, QString aHtml);

protected:
    bool IsAssetForPlatform(const tAssetData&) const override { return true; }

private:
    QString AddUnderFreeID(const tAssetData& aAsset);
};

} // namespace velkora
