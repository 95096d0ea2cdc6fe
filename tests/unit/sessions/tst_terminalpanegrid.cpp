/*
 * Checks TerminalPaneGrid's tree edits against small literal trees. Each table row starts from a
 * tree, applies its split and remove steps in order and compares the result with the expected
 * tree. Trees are written with short helpers that take numbers for ids, and claude() is the leaf
 * with id 0, so each row reads like the shape it describes. Two further tests cover a removal that
 * leaves no tree at all and the depth-first listing of shell leaves.
 */
#include "services/sessions/terminalpanegrid.h"

#include <QtTest>

using namespace Brindlewick;
using Node = TerminalPaneNode;
using Axis = TerminalPaneNode::Axis;
using Kind = TerminalPaneNode::Kind;

namespace {

// Short fixed ids so the table reads like the trees it describes.
QUuid u(int n) {
    // u(5) gives 00000000-0000-0000-0000-000000000005: the number fills the last 12 digits, padded
    // with zeros.
    return QUuid(QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0')));
}
Node claude() {
    return Node::leaf(u(0), Kind::claude);
}
Node shell(int n) {
    return Node::leaf(u(n), Kind::shell);
}
Node h(int id, std::vector<Node> c) {
    return Node::split(u(id), Axis::horizontal, std::move(c));
}
Node v(int id, std::vector<Node> c) {
    return Node::split(u(id), Axis::vertical, std::move(c));
}

// One edit in a table row. A split puts newPane beside target along axis, using splitID if a new
// split node is made. A remove drops target, and remove rows leave the other fields at their
// defaults.
struct Step {
    enum { split, remove } op;
    int target;
    Axis axis = Axis::horizontal;
    int newPane = 0;
    int splitID = 0;
};

} // namespace

Q_DECLARE_METATYPE(Node)
Q_DECLARE_METATYPE(std::vector<Step>)

class TestTerminalPaneGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void operations_data() {
        QTest::addColumn<Node>("start");
        QTest::addColumn<std::vector<Step>>("steps");
        QTest::addColumn<Node>("expected");
        QTest::newRow("split right in a fresh window")
            << claude() << std::vector<Step>{{Step::split, 0, Axis::horizontal, 1, 100}}
            << h(100, {claude(), shell(1)});
        // The second split goes into the existing horizontal row right after claude, ahead of
        // shell 1, and id 101 goes unused.
        QTest::newRow("split right again beside claude: same row, no nesting")
            << claude()
            << std::vector<Step>{{Step::split, 0, Axis::horizontal, 1, 100},
                                 {Step::split, 0, Axis::horizontal, 2, 101}}
            << h(100, {claude(), shell(2), shell(1)});
        QTest::newRow("split down on the new shell nests a vertical split")
            << claude()
            << std::vector<Step>{{Step::split, 0, Axis::horizontal, 1, 100},
                                 {Step::split, 1, Axis::vertical, 2, 101}}
            << h(100, {claude(), v(101, {shell(1), shell(2)})});
        QTest::newRow("closing the only shell collapses back to claude")
            << h(100, {claude(), shell(1)}) << std::vector<Step>{{Step::remove, 1}} << claude();
        // The vertical split left with one child is replaced by that child.
        QTest::newRow("closing a shell in a vertical pair leaves the other in its place")
            << h(100, {claude(), v(101, {shell(1), shell(2)})}) << std::vector<Step>{{Step::remove, 2}}
            << h(100, {claude(), shell(1)});
        QTest::newRow("claude pane is never removed")
            << h(100, {claude(), shell(1)}) << std::vector<Step>{{Step::remove, 0}}
            << h(100, {claude(), shell(1)});
        // A split aimed at an id that is not in the tree changes nothing.
        QTest::newRow("unknown target changes nothing")
            << h(100, {claude(), shell(1)}) << std::vector<Step>{{Step::split, 9, Axis::vertical, 2, 101}}
            << h(100, {claude(), shell(1)});
        QTest::newRow("three in a row, close the middle")
            << h(100, {claude(), shell(2), shell(1)}) << std::vector<Step>{{Step::remove, 2}}
            << h(100, {claude(), shell(1)});
    }
    void operations() {
        QFETCH(Node, start);
        QFETCH(std::vector<Step>, steps);
        QFETCH(Node, expected);
        Node root = start;
        // Each step works on the tree the previous step produced.
        for (const Step &s : steps) {
            if (s.op == Step::split)
                root = TerminalPaneGrid::insertSplit(root, u(s.target), u(s.newPane), s.axis, u(s.splitID));
            else
                root = TerminalPaneGrid::removeLeaf(root, u(s.target)).value_or(root);
        }
        QVERIFY(root == expected);
    }

    void removingTheLastShellLeafGivesNothing() {
        QVERIFY(!TerminalPaneGrid::removeLeaf(shell(1), u(1)));
        // A split whose only leaf is removed also gives nothing.
        QVERIFY(!TerminalPaneGrid::removeLeaf(h(100, {shell(1)}), u(1)));
    }

    void shellLeavesDepthFirst() {
        const Node tree = h(100, {shell(3), claude(), v(101, {shell(1), h(102, {shell(4), shell(2)})})});
        // Shell leaves come depth-first, left to right, and the claude leaf is skipped.
        QCOMPARE(TerminalPaneGrid::shellLeaves(tree), (QList<QUuid>{u(3), u(1), u(4), u(2)}));
        QVERIFY(TerminalPaneGrid::shellLeaves(claude()).isEmpty());
        // A new grid holds only the claude leaf, with the id it is given.
        QVERIFY(TerminalPaneGrid(u(0)).root == claude());
    }
};

QTEST_GUILESS_MAIN(TestTerminalPaneGrid)
#include "tst_terminalpanegrid.moc"
