import QtQuick 2.15
import marlo.view.apputils 1.0 as AppUtils

// The family's helper for a main document: the framework's one, kept under
// the family's module for products that import it from here.
AppUtils.MainCommon {
}
