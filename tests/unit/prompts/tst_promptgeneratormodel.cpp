// The prompt generator window's state: when a generation may start, what its outcome does to the
// phase and the result, cancelling, and when regenerating must ask before it overwrites edits.
#include "services/prompts/promptgeneratormodel.h"

#include <QPointer>
#include <QtTest>

using namespace Brindlewick;
using Phase = PromptGeneratorModel::Phase;
using Kind = PromptGenError::Kind;

namespace {

// A fake backend: records each request and lets the test answer it.
class ScriptedBackend final : public PromptGenerationBackend {
public:
    // One generate call as the backend saw it: the request, a guarded pointer that turns null once
    // the requester object is destroyed, the callback that delivers the outcome, and whether the
    // returned cancel function was called.
    struct Started {
        PromptGenerationRequest request;
        QPointer<QObject> requester;
        Done done;
        bool cancelled = false;
    };
    // Indexed in call order and never shrunk, so answer(n) always targets the nth generation.
    std::vector<Started> started;

    // The cancel function finds its entry by index, not by reference, because a later push_back
    // may reallocate the vector and move the entries.
    Cancel generate(const PromptGenerationRequest &request, QObject *requester, Done done) override {
        started.push_back({request, requester, std::move(done)});
        const size_t index = started.size() - 1;
        return [this, index] { started[index].cancelled = true; };
    }
    // Delivers only while the requester still exists, like a backend that drops answers for a
    // vanished requester. at() throws for an index that no generation produced.
    void answer(size_t index, Outcome outcome) {
        if (started.at(index).requester)
            started.at(index).done(std::move(outcome));
    }
};

} // namespace

class TestPromptGeneratorModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsOnlyWithARequest();
    void outcomesSetThePhase();
    void cancelReturnsToIdleAndDropsTheLateAnswer();
    void overwriteConfirmation();
    void destroyingTheModelCancels();
};

// Each slot builds its own backend before its model. The model is then destroyed first, and the
// cancel function it may call on destruction still reaches a live backend.
void TestPromptGeneratorModel::startsOnlyWithARequest() {
    ScriptedBackend backend;
    PromptGeneratorModel model(backend);
    QCOMPARE(model.phase(), Phase::idle);
    model.generate();
    // Every character here is whitespace, the ideographic space U+3000 included, so the input
    // counts as blank and both generate calls before the check start nothing.
    model.setInputText(QStringLiteral(" \n\t \u3000"));
    QVERIFY(model.isInputBlank());
    model.generate();
    QCOMPARE(backend.started.size(), size_t(0));

    // The request must carry the input exactly as typed, with leading spaces and the trailing
    // newline, together with the chosen target model and format.
    model.setInputText(QStringLiteral("  keep my spaces \n"));
    model.setTargetModel(TargetModel::sonnet5);
    model.setFormat(PromptFormat::markdown);
    model.generate();
    model.generate(); // already generating: nothing more
    QCOMPARE(backend.started.size(), size_t(1));
    QCOMPARE(model.phase(), Phase::generating);
    QCOMPARE(backend.started[0].request,
             (PromptGenerationRequest{QStringLiteral("  keep my spaces \n"), TargetModel::sonnet5,
                                      PromptFormat::markdown}));
}

void TestPromptGeneratorModel::outcomesSetThePhase() {
    ScriptedBackend backend;
    PromptGeneratorModel model(backend);
    model.setInputText(QStringLiteral("write tests"));
    model.generate();
    // A plain string converts to a successful Outcome; index 0 is the first and only generation so
    // far.
    backend.answer(0, QStringLiteral("Prompt one"));
    QCOMPARE(model.phase(), Phase::done);
    QCOMPARE(model.resultText(), QStringLiteral("Prompt one"));

    // A failure keeps the earlier result and shows the error.
    model.generate();
    // An Outcome can also hold a PromptGenError; nonZeroExit takes an exit code and a message.
    backend.answer(1, PromptGenError::nonZeroExit(1, QStringLiteral("boom")));
    QCOMPARE(model.phase(), Phase::error);
    QCOMPARE(model.error()->kind, Kind::nonZeroExit);
    QCOMPARE(model.resultText(), QStringLiteral("Prompt one"));

    // A run that reports its own cancellation returns to idle without an error.
    model.generate();
    // Starting a new generation clears the previous run's error.
    QVERIFY(!model.error());
    // A cancelled-kind error is handled like a user cancel: phase goes back to idle and no error
    // is kept.
    backend.answer(2, PromptGenError::of(Kind::cancelled));
    QCOMPARE(model.phase(), Phase::idle);
    QVERIFY(!model.error());
    QCOMPARE(model.resultText(), QStringLiteral("Prompt one"));
}

void TestPromptGeneratorModel::cancelReturnsToIdleAndDropsTheLateAnswer() {
    ScriptedBackend backend;
    PromptGeneratorModel model(backend);
    model.setInputText(QStringLiteral("x"));
    model.generate();
    // The model both calls the backend's cancel function and drops to idle at once, without
    // waiting for the backend.
    model.cancel();
    QVERIFY(backend.started[0].cancelled);
    QCOMPARE(model.phase(), Phase::idle);
    // The model is still alive, so its requester pointer is not null and answer() really delivers
    // "too late". Dropping it is the model's own job.
    backend.answer(0, QStringLiteral("too late"));
    QCOMPARE(model.phase(), Phase::idle);
    QVERIFY(model.resultText().isEmpty());
    // A new run may start at once, and only its answer counts.
    model.generate();
    // The new run is a second backend entry at index 1; the stale entry 0 is never reused.
    QCOMPARE(backend.started.size(), size_t(2));
    backend.answer(1, QStringLiteral("fresh"));
    QCOMPARE(model.resultText(), QStringLiteral("fresh"));
}

// Confirmation is needed only when the result is non-empty and differs from the last generated
// text. A hand-typed result with nothing generated: yes. Exactly "generated": no. "generated,
// edited": yes. Back to "generated": no. Empty: no.
void TestPromptGeneratorModel::overwriteConfirmation() {
    ScriptedBackend backend;
    PromptGeneratorModel model(backend);
    QVERIFY(!model.needsOverwriteConfirmation());
    model.setResultText(QStringLiteral("typed by hand"));
    QVERIFY(model.needsOverwriteConfirmation());
    model.setInputText(QStringLiteral("x"));
    model.generate();
    backend.answer(0, QStringLiteral("generated"));
    QVERIFY(!model.needsOverwriteConfirmation());
    model.setResultText(QStringLiteral("generated, edited"));
    QVERIFY(model.needsOverwriteConfirmation());
    model.setResultText(QStringLiteral("generated"));
    QVERIFY(!model.needsOverwriteConfirmation());
    model.setResultText(QString());
    QVERIFY(!model.needsOverwriteConfirmation());
}

void TestPromptGeneratorModel::destroyingTheModelCancels() {
    ScriptedBackend backend;
    {
        // The inner scope destroys the model while the backend lives on, so the cancel recorded
        // below can only come from the model's destruction.
        PromptGeneratorModel model(backend);
        model.setInputText(QStringLiteral("x"));
        model.generate();
    }
    QVERIFY(backend.started[0].cancelled);
    // The requester pointer is null now, so answer() skips the callback and nothing reaches the
    // destroyed model.
    backend.answer(0, QStringLiteral("nobody listens")); // dropped: the requester is gone
}

// Runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestPromptGeneratorModel)
#include "tst_promptgeneratormodel.moc"
