import QtQuick
import QtTest
import Orvane.Components.Rows as OrvaneRows
import ZelvarTest

// Rows created first and placed later, as a loader or a list does: nothing is logged while they
// have no parent, and once placed they take the parent's width.
TestHost {
    id: window

    Component { id: bodyCenter; OrvaneRows.BodyCenter {} }
    Component { id: bodyStart; OrvaneRows.BodyStart {} }
    Component { id: headingCenterSmall; OrvaneRows.HeadingCenterSmall {} }
    Component { id: headingStartSmall; OrvaneRows.HeadingStartSmall {} }
    Component { id: titleCenterAlign; OrvaneRows.TitleCenterAlign {} }
    Component { id: titleLeftAlign; OrvaneRows.TitleLeftAlign {} }
    Component { id: titleLeftAlignAccordion; OrvaneRows.TitleLeftAlignAccordion {} }
    Component { id: titleLeftAlignButton; OrvaneRows.TitleLeftAlignButton {} }
    Component { id: settingsMultiSelection; OrvaneRows.SettingsMultiSelection {} }
    Component { id: settingsSingleSelection; OrvaneRows.SettingsSingleSelection {} }
    Component { id: settingsSingleSelectionSmall; OrvaneRows.SettingsSingleSelectionSmall {} }
    Component { id: settingsTitlePrimaryNavigation; OrvaneRows.SettingsTitlePrimaryNavigation {} }
    Component { id: infoTitlePrimary; OrvaneRows.InfoTitlePrimary {} }
    Component { id: infoTitleSecondaryNavigation; OrvaneRows.InfoTitleSecondaryNavigation {} }
    Component { id: infoContainerIcon; OrvaneRows.InfoContainerIcon {} }
    Component { id: settingsSwitch; OrvaneRows.SettingsSwitch {} }

    TestCase {
        name: "UnparentedRows"
        when: windowShown

        function test_created_without_a_parent_data() {
            return [
                { tag: "BodyCenter", component: bodyCenter },
                { tag: "BodyStart", component: bodyStart },
                { tag: "HeadingCenterSmall", component: headingCenterSmall },
                { tag: "HeadingStartSmall", component: headingStartSmall },
                { tag: "TitleCenterAlign", component: titleCenterAlign },
                { tag: "TitleLeftAlign", component: titleLeftAlign },
                { tag: "TitleLeftAlignAccordion", component: titleLeftAlignAccordion },
                { tag: "TitleLeftAlignButton", component: titleLeftAlignButton },
                { tag: "SettingsMultiSelection", component: settingsMultiSelection },
                { tag: "SettingsSingleSelection", component: settingsSingleSelection },
                { tag: "SettingsSingleSelectionSmall", component: settingsSingleSelectionSmall },
                { tag: "SettingsTitlePrimaryNavigation", component: settingsTitlePrimaryNavigation },
                { tag: "InfoTitlePrimary", component: infoTitlePrimary },
                { tag: "InfoTitleSecondaryNavigation", component: infoTitleSecondaryNavigation },
                { tag: "InfoContainerIcon", component: infoContainerIcon },
                { tag: "SettingsSwitch", component: settingsSwitch }
            ];
        }

        function test_created_without_a_parent(data) {
            failOnWarning(/TypeError|ReferenceError/);
            const row = createTemporaryObject(data.component, null);
            verify(row);
            compare(row.width, 0);
            row.parent = window;
            compare(row.width, window.width);
        }
    }
}
