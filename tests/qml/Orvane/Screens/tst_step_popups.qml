import QtQuick
import QtTest
import Orvane.Containers as OrvaneContainers
import Orvane.Screens as OrvaneScreens
import ZelvarTest

TestHost {
    id: window

    readonly property url stepPage: Qt.resolvedUrl("StepPage.qml")

    Component {
        id: popupComponent
        OrvaneScreens.ScreenItemPopupSmall {
            firstStepComponent: StepPage { title: "First"; accessiblePrefix: "first" }
        }
    }

    Component {
        id: emptyStepPopupComponent
        OrvaneScreens.ScreenItemPopupSmall {
            firstStepComponent: OrvaneScreens.ScreenItemPopupStep { title: "Empty" }
        }
    }

    Component {
        id: wrongFirstStepComponent
        OrvaneScreens.ScreenItemPopupSmall {
            firstStepComponent: Rectangle { height: 120 }
        }
    }

    Component {
        id: urlPopupComponent
        OrvaneScreens.ScreenItemPopupSmall {
            firstStep: window.stepPage
        }
    }

    TestCase {
        name: "StepPopups"
        when: windowShown

        function openPopup(component, properties) {
            const popup = createTemporaryObject(component, window, properties || {});
            popup.open();
            return popup;
        }

        function push(popup, title) {
            popup.setChild(window.stepPage, { title: title });
        }

        function pushAndWait(popup, title) {
            push(popup, title);
            tryCompare(popup, "currentStepIndex", popup.currentStepIndex + 1);
        }

        function test_first_step_only() {
            const popup = openPopup(popupComponent);
            compare(popup.currentStepIndex, 0);
            compare(popup.currentChild, popup.child);
            compare(popup.title, "First");
            verify(!popup.child.hasChild);
            popup.goBack();
            compare(popup.currentChild, popup.child);
            compare(popup.child.x, 0);
        }

        function test_first_step_by_url() {
            const popup = openPopup(urlPopupComponent);
            compare(popup.title, "Step");
            compare(popup.child.width, 500);
        }

        function test_push_slides_the_new_step_in() {
            const popup = openPopup(popupComponent);
            const first = popup.child;
            push(popup, "Second");
            compare(popup.title, "Second", "the title switches once the step is loaded");
            compare(popup.currentStepIndex, 0, "counted once fully shown");
            verify(first.child.x > 0);
            verify(!first.setChild(window.stepPage, { title: "Third" }), "refused while sliding");
            tryCompare(popup, "currentStepIndex", 1);
            compare(popup.currentChild, first.child);
            compare(first.child.x, 0);
            compare(first.page.parent.x, -500, "the first step's content has left to the left");
            verify(first.child.activeFocus);
            compare(first.accessiblePrefix, "first");
            compare(first.child.accessiblePrefix, "");
        }

        function test_go_back_one_step() {
            const popup = openPopup(popupComponent);
            pushAndWait(popup, "Second");
            let gone = false;
            popup.currentChild.Component.destruction.connect(() => gone = true);
            popup.goBack();
            tryCompare(popup, "currentStepIndex", 0, 100, "not fully shown from the first frame");
            compare(popup.title, "Second");
            verify(!gone);
            tryVerify(() => gone, 1000);
            compare(popup.title, "First");
            compare(popup.currentChild, popup.child);
            compare(popup.child.page.parent.x, 0);
        }

        function test_go_back_two_steps() {
            const popup = openPopup(popupComponent);
            pushAndWait(popup, "Second");
            pushAndWait(popup, "Third");
            compare(popup.currentStepIndex, 2);
            const second = popup.child.child;
            popup.goBack(2);
            compare(second.child, null, "the third step goes at once");
            compare(popup.title, "Second");
            compare(popup.child.child, second, "the second step slides out over time");
            tryCompare(popup, "currentStepIndex", 0, 100);
            tryCompare(popup.child, "child", null, 1000);
            compare(popup.title, "First");
            compare(popup.currentStepIndex, 0);
        }

        function test_go_back_while_the_last_step_slides_in() {
            const popup = openPopup(popupComponent);
            pushAndWait(popup, "Second");
            push(popup, "Third");
            popup.goBack();
            tryCompare(popup.child, "child", null, 1000);
            compare(popup.title, "First");
        }

        function test_go_back_further_than_the_chain() {
            const popup = openPopup(popupComponent);
            pushAndWait(popup, "Second");
            popup.goBack(3);
            tryCompare(popup.child, "child", null, 1000);
            push(popup, "Again");
            verify(popup.currentStepIndex === 0, "slides take their time again");
            tryCompare(popup, "currentStepIndex", 1);
        }

        function test_step_height_data() {
            return [
                { tag: "default minimum above the cap", minStepHeight: undefined, pageHeight: 400, height: 536 },
                { tag: "content between minimum and cap", minStepHeight: 200, pageHeight: 400, height: 400 },
                { tag: "content below the minimum", minStepHeight: 450, pageHeight: 400, height: 450 },
                { tag: "content above the cap", minStepHeight: 200, pageHeight: 900, height: 536 },
                { tag: "minimum set to the cap", minStepHeight: 536, pageHeight: 100, height: 536 }
            ];
        }

        function test_step_height(data) {
            const properties = data.minStepHeight === undefined ? {} : { minStepHeight: data.minStepHeight };
            const popup = openPopup(popupComponent, properties);
            popup.child.pageHeight = data.pageHeight;
            tryCompare(popup.child.page, "contentHeight", data.pageHeight);
            compare(popup.child.height, data.height);
            compare(popup.height, data.height);
        }

        function test_step_without_content_takes_the_cap() {
            const popup = openPopup(emptyStepPopupComponent, { minStepHeight: 100 });
            compare(popup.child.height, 536);
        }

        // A pushed step keeps to the popup's bounds as the first one does.
        function test_popup_takes_the_deepest_step_height_data() {
            return [
                { tag: "content between minimum and cap", pageHeight: 250, height: 250 },
                { tag: "content below the minimum", pageHeight: 50, height: 100 },
                { tag: "content above the cap", pageHeight: 900, height: 536 }
            ];
        }

        function test_popup_takes_the_deepest_step_height(data) {
            const popup = openPopup(popupComponent, { minStepHeight: 100 });
            tryCompare(popup, "height", 400);
            popup.setChild(window.stepPage, { pageHeight: data.pageHeight });
            tryCompare(popup, "height", data.height);
        }

        function test_child_with_context() {
            const popup = openPopup(popupComponent);
            const context = { qml: Qt.resolvedUrl("ContextStep.qml") };
            popup.child.setChildWithContext(context);
            compare(popup.title, "Context");
            compare(popup.child.child.context, context);
        }

        function test_wrong_first_step_is_shown_all_the_same() {
            testHelper.expectError("qrc :: ERROR :: First step of ScreenItemPopupSmall must have a ScreenItemPopupStep type.");
            const popup = openPopup(wrongFirstStepComponent);
            verify(popup.child);
            verify(popup.child.visible);
            compare(popup.height, 120);
        }

        function test_wrong_child_is_shown_without_focus() {
            const popup = openPopup(popupComponent);
            testHelper.expectError("qrc :: ERROR :: Child of ScreenItemPopupStep must have a ScreenItemPopupStep type.");
            popup.setChild(Qt.resolvedUrl("PlainItem.qml"));
            const child = popup.child.child;
            verify(child);
            verify(!child.activeFocus);
            tryCompare(child, "x", 0);
        }

        function test_each_step_has_its_overlay() {
            const popup = openPopup(popupComponent);
            const overlay = popup.child.blockingLoading;
            compare(overlay.accessiblePrefix, "first");
            overlay.minTime = 0;
            overlay.startit();
            tryVerify(() => overlay.item !== null);
            compare(overlay.width, 500);
            compare(overlay.height, popup.child.height);
            verify(window.findNamed(popup.child, "first_loading_area"));
            overlay.stopit();
        }
    }
}
