import QtQuick
import QtTest
import Orvane.Containers as OrvaneContainers
import ZelvarTest

// Items created first and placed later, as a loader or a list does: nothing is logged while
// they have no parent, and once placed they take the parent's width.
TestHost {
    id: window

    Component { id: container; OrvaneContainers.Container {} }
    Component { id: containerContent; OrvaneContainers.ContainerContent {} }
    Component { id: headerContainer; OrvaneContainers.HeaderContainer {} }
    Component { id: footerContainer; OrvaneContainers.FooterContainer {} }
    Component { id: headerSection; OrvaneContainers.HeaderSection {} }
    Component { id: sectionRegular; OrvaneContainers.SectionRegular {} }
    Component { id: sectionRounded; OrvaneContainers.SectionRounded {} }
    Component { id: sectionSpace; OrvaneContainers.SectionSpace {} }

    TestCase {
        name: "UnparentedContainers"
        when: windowShown

        function test_created_without_a_parent_data() {
            return [
                { tag: "Container", component: container },
                { tag: "ContainerContent", component: containerContent },
                { tag: "HeaderContainer", component: headerContainer },
                { tag: "FooterContainer", component: footerContainer },
                { tag: "HeaderSection", component: headerSection },
                { tag: "SectionRegular", component: sectionRegular },
                { tag: "SectionRounded", component: sectionRounded },
                { tag: "SectionSpace", component: sectionSpace }
            ];
        }

        function test_created_without_a_parent(data) {
            failOnWarning(/TypeError|ReferenceError/);
            const item = createTemporaryObject(data.component, null);
            verify(item);
            compare(item.width, 0);
            item.parent = window;
            compare(item.width, window.width);
        }
    }
}
