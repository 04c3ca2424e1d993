// The screen of a file that cannot be played or carries no signature.
import QtQuick
import Orvane as Orvane

VideoUploadScreen {
    iconSource: Orvane.Style.illustrations.Error.XL
    illustrationKind: Orvane.Style.ds4.illustrationKind.ATTENTION
    titleText: qsTrId("file_type_not_support")
    descriptionText: qsTrId("select_another_text")
    buttonText: qsTrId("select_another_button")
}
