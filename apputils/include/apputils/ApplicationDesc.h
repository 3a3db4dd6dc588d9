#pragma once

// What names the product to every layer of the start-up chain; filled once
// by main and copied by the initializer.

#include <QString>

namespace AppUtils {

struct ApplicationDesc {
    QString organizationName;   // places the settings store
    QString applicationName;
    QString applicationVersion;
    QString applicationId;      // update manager, agreement folder
    QString shortApplicationId; // message centre, ad feed
    QString translationName;    // base name of the product's catalogues
    QString urlSource;          // "source" of the common URL parameters
    QString singleInstanceKey;
    QString versionSuffix;      // appended after "/" to reported versions
    QString windowIcon;         // resource path
    int agreementVersion = 1;
    QString installerId;
};

}  // namespace AppUtils
