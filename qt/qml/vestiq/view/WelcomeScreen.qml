// The first screen, while no file has been opened.
import QtQuick
import Orvane as Orvane

VideoUploadScreen {
    iconSource: Orvane.Style.illustrations.NoChannelsAccess.XL
    illustrationKind: Orvane.Style.ds4.illustrationKind.ILLUSTRATION
    titleText: qsTrId("zelvar_player_start")
    descriptionText: qsTrId("zelvar_player_start_descr")
    buttonText: qsTrId("upload_video")
}
