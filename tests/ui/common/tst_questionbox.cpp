// The shared question box: the answer names the button by its place in the content, whatever
// order the platform lays the roles out in, for a click, Return (the default) and Escape.
#include "views/common/questionbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Brindlewick;

// Registers the button vector with the meta-type system so a QTest data column can hold it.
Q_DECLARE_METATYPE(QVector<Brindlewick::QuestionButton>)

namespace {

// Returns the box's button with exactly this text, or nullptr when none matches.
QAbstractButton *buttonNamed(QMessageBox &box, const QString &text) {
    for (QAbstractButton *b : box.buttons())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

class TestQuestionBox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row lists the buttons in content order, the default and escape indexes (-1 for none),
    // an action and the expected answer, which is an index into that list. In keepOrRemove, Remove
    // comes second with DestructiveRole, so clicking it must answer 1 wherever the platform places
    // that role.
    void answerIsTheButtonsPlace_data() {
        QTest::addColumn<QVector<QuestionButton>>("buttons");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<int>("escapeButton");
        QTest::addColumn<QString>("action"); // a button's text, or "Return" / "Escape"
        QTest::addColumn<int>("expected");

        const QVector<QuestionButton> removeOrCancel{{QStringLiteral("Remove"), QMessageBox::DestructiveRole},
                                                     {QStringLiteral("Cancel"), QMessageBox::RejectRole}};
        const QVector<QuestionButton> keepOrRemove{{QStringLiteral("Keep"), QMessageBox::RejectRole},
                                                   {QStringLiteral("Remove"), QMessageBox::DestructiveRole}};
        const QVector<QuestionButton> quitOrCancel{{QStringLiteral("Quit"), QMessageBox::AcceptRole},
                                                   {QStringLiteral("Cancel"), QMessageBox::RejectRole}};
        QTest::newRow("click first") << removeOrCancel << 1 << 1 << "Remove" << 0;
        QTest::newRow("click second") << keepOrRemove << 0 << 0 << "Remove" << 1;
        QTest::newRow("return takes the default") << quitOrCancel << 0 << 1 << "Return" << 0;
        QTest::newRow("escape takes the escape button") << quitOrCancel << 0 << 1 << "Escape" << 1;
        // A single AcceptRole button with no escape index set: Escape still answers 0, the only
        // button.
        QTest::newRow("escape with one button takes it")
            << QVector<QuestionButton>{{QStringLiteral("OK"), QMessageBox::AcceptRole}} << -1 << -1
            << "Escape" << 0;
    }

    // ask() runs the box modally and does not return until it closes. The interaction is therefore
    // queued on a zero-delay timer that fires inside that modal loop, finds the active modal
    // QMessageBox, checks its default button, then clicks or presses a key.
    void answerIsTheButtonsPlace() {
        QFETCH(QVector<QuestionButton>, buttons);
        QFETCH(int, defaultButton);
        QFETCH(int, escapeButton);
        QFETCH(QString, action);
        QFETCH(int, expected);

        // A QVERIFY inside the timer lambda would only return from the lambda, so failures there
        // are written to problem and checked after ask() returns.
        QString problem;
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) {
                problem = QStringLiteral("no modal box");
                return;
            }
            // The box's default button is compared by text with the button at the requested index;
            // a -1 index skips the check.
            if (defaultButton >= 0 && box->defaultButton()->text() != buttons.at(defaultButton).text)
                problem = QStringLiteral("wrong default button");
            if (action == QLatin1String("Return"))
                QTest::keyClick(box, Qt::Key_Return);
            else if (action == QLatin1String("Escape"))
                QTest::keyClick(box, Qt::Key_Escape);
            else
                buttonNamed(*box, action)->click();
        });
        // Designated initializers set only the fields this case needs; the box is built without a
        // parent.
        const int answer = QuestionBox::ask({.icon = QMessageBox::Warning,
                                             .title = QStringLiteral("Title"),
                                             .text = QStringLiteral("Text"),
                                             .buttons = buttons,
                                             .defaultButton = defaultButton,
                                             .escapeButton = escapeButton},
                                            nullptr);
        // problem stays empty only if the lambda found a modal box and its default button matched.
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(answer, expected);
    }

    // A built box carries all of its content and answers through `finished` after open().
    void builtBoxCarriesItsContent() {
        // build() must keep the given parent and carry every field of the spec onto the box,
        // including object name, icon, informative text and modality.
        QWidget parent;
        parent.show();
        QMessageBox *box = QuestionBox::build({.icon = QMessageBox::Information,
                                               .title = QStringLiteral("Ended"),
                                               .text = QStringLiteral("It ended"),
                                               .informativeText = QStringLiteral("More"),
                                               .buttons = {{QStringLiteral("Close"), QMessageBox::AcceptRole},
                                                           {QStringLiteral("Stay"), QMessageBox::RejectRole}},
                                               .defaultButton = 0,
                                               .escapeButton = 1,
                                               .objectName = QStringLiteral("endedAlert"),
                                               .modality = Qt::WindowModal},
                                              &parent);
        QCOMPARE(box->parent(), &parent);
        QCOMPARE(box->objectName(), QStringLiteral("endedAlert"));
        QCOMPARE(box->windowTitle(), QStringLiteral("Ended"));
        QCOMPARE(box->text(), QStringLiteral("It ended"));
        QCOMPARE(box->informativeText(), QStringLiteral("More"));
        QCOMPARE(box->icon(), QMessageBox::Information);
        QCOMPARE(box->windowModality(), Qt::WindowModal);
        QCOMPARE(box->defaultButton()->text(), QStringLiteral("Close"));
        QCOMPARE(box->escapeButton()->text(), QStringLiteral("Stay"));
        // chosen() is -1 while no button has been pressed.
        QCOMPARE(QuestionBox::chosen(*box), -1);

        QSignalSpy finished(box, &QMessageBox::finished);
        // open() returns at once instead of running its own loop, so the answer is read after
        // finished fires. QTRY_COMPARE spins the event loop until then.
        box->open();
        buttonNamed(*box, QStringLiteral("Stay"))->click();
        QTRY_COMPARE(finished.count(), 1);
        // Stay is second in content order, so chosen() reports 1.
        QCOMPARE(QuestionBox::chosen(*box), 1);
    }

    // A one-word text over a long informative text: the explanation label must be at least 400 px
    // wide, and the box no taller than its layout needs at its width.
    void aShortHeadingDoesNotSqueezeTheExplanation() {
        // As the session-ended box is: a few words of heading over a paragraph.
        std::unique_ptr<QMessageBox> box(QuestionBox::build(
            {.icon = QMessageBox::Information,
             .title = QStringLiteral("Ended"),
             .text = QStringLiteral("Ended"),
             .informativeText =
                 QStringLiteral("claude has exited. What is shown stays readable. To end the session "
                                "(and delete its card), close this window."),
             .buttons = {{QStringLiteral("Close Window"), QMessageBox::AcceptRole},
                         {QStringLiteral("Keep Looking"), QMessageBox::RejectRole}}},
            nullptr));
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        // Finds the informative label by the object name QMessageBox gives it.
        QLabel *explanation = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"));
        QVERIFY(explanation);
        QVERIFY2(explanation->width() >= 400, qPrintable(QString::number(explanation->width())));
        // As tall as its content, no more.
        QVERIFY(box->height() <= box->layout()->totalHeightForWidth(box->width()) + 2);
    }
};

QTEST_MAIN(TestQuestionBox)
#include "tst_questionbox.moc"
