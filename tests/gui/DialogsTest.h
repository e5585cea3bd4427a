/*
 * Declares the Qt Test slots for the dialog tests; QtTest runs each private slot as one test
 * function, in declaration order.
 */
#pragma once

#include <QObject>

// The dialogs on the offscreen platform: the security options, the seeding, progress and load errors.
class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void securityRefusesMismatchedPasswordsAndBringsSetupToTheFront();
    // The _data suffix makes QtTest call this first to fill a table of rows, then run the slot
    // below once for each row.
    void securityApplyToWritesThePassword_data();
    void securityApplyToWritesThePassword();
    void securityShowsAndWritesEveryFlag();
    void securityPutsEachRightOnItsPage();
    void autoRankMovesShowInTheListsAndOkWritesTheRanks();
    void autoRankCancelWritesNothing();
    void autoRankViewDrawPaintsThePreview();
    void autoRankShowsDoublesNamesWhole();
    void progressCountsStepsAndCancelOnlySetsTheFlag();
    void loadErrorsShowTheMessagesAndTheNote();
    void templateSelectionSavesInTheUsersFolderAndTakesOnlyAGoodTemplate();
    void costWizardTakesCentsTyped();
    void dateFieldsTakeDigitsInEverySectionAndIsoDates();
};
