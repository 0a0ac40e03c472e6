/*
 * Copies the current race to another race number through a small window. Form_Load names the
 * current race and proposes the next number. "Kopie herstellen" runs CopyRace, which either
 * refuses, writes the copy, or asks first when the target race already holds data. The question is
 * shown by Label3 with "JA" and "nein !". "JA" runs CopyRaceConfirmed, which reads Text2 again and
 * writes without asking a second time. Editing the number hides the question, so a confirmation
 * can only apply to the number that was asked about.
 */
#include "CupKopie.h"

#include "RaceCopy.h"
#include "core/Form4.h"
#include "core/SharedState.h"
#include "platform/Beep.h"
#include "platform/NumberText.h"

CupKopie::CupKopie()
    // The window keeps no position of its own.
    : Form(0, QStringLiteral("Kopie für Cup-Wertung herstellen"))
{
    setClientSize(6240, 5220);

    Label1.Move(240, 240, 5760, 1080);
    Label1.setWordWrap(true);
    Label2.Move(240, 1440, 5760, 660);
    Label2.setWordWrap(true);
    Label2.setCaption(QStringLiteral("Geben Sie bitte eine Nummer ein, unter der die Kopie des "
                                     "aktuellen Rennens abgelegt werden soll."));
    Text2.Move(240, 2220, 1200, 360);
    Check1.Move(1680, 2250, 4320, 300);
    Check1.setCaption(QStringLiteral("Nummern + Zeiten mitkopieren"));
    Command16.Move(240, 3120, 2160, 480);
    Command16.setCaption(QStringLiteral("Kopie herstellen"));
    Command1.Move(3840, 3120, 2160, 480);
    Command1.setCaption(QStringLiteral("Ende / Abbruch"));
    Label3.Move(240, 3720, 5760, 720);
    Label3.setWordWrap(true);
    Label3.setVisible(false);
    Command2.Move(240, 4500, 1080, 480);
    Command2.setCaption(QStringLiteral("JA"));
    Command2.setVisible(false);
    Command3.Move(1440, 4500, 1200, 480);
    Command3.setCaption(QStringLiteral("nein !"));
    Command3.setVisible(false);

    Text2.onChange = [this] { Text2_Change(); };
    Command16.onClick = [this] { Command16_Click(); };
    Command1.onClick = [this] { Command1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    Command3.onClick = [this] { Command3_Click(); };
    setTabOrder({&Text2, &Check1, &Command16, &Command2, &Command3, &Command1});
}

void CupKopie::Form_Load()
{
    Label1.setCaption(QStringLiteral("Vom aktuellen Rennen ")
                      + num::plainNumberText(Race.ActiveRaceNo)
                      + QStringLiteral(" kann eine Kopie hergestellt werden. Diese enthält dann "
                                       "alle Läuferdaten, jedoch keine Zeiten. Somit kann leicht "
                                       "eine Cup-Wertung erstellt werden."));
    // Proposes the number after the current race; for example, race 7 proposes 8.
    Text2.setText(num::plainNumberText(double(Race.ActiveRaceNo) + 1));
}

// The question was about the number as it stood: another number is asked
// about anew.
void CupKopie::Text2_Change()
{
    // Hiding the buttons here keeps "JA" from confirming a number other than the one named in
    // Label3.
    HideQuestion();
}

void CupKopie::Command16_Click()
{
    CopyRace();
}

void CupKopie::Command1_Click()
{
    Unload();
}

void CupKopie::Command2_Click()
{
    CopyRaceConfirmed();
}

void CupKopie::Command3_Click()
{
    // After "nein !", the focus returns to the number so that another one can be typed.
    HideQuestion();
    Text2.SetFocus();
}

void CupKopie::ShowQuestion(std::int32_t n, const QString &name)
{
    // An empty name is shown as "(ohne Namen)"; any other name is shown in quotation marks.
    const QString named = name.isEmpty() ? QStringLiteral("(ohne Namen)")
                                         : QStringLiteral("„") + name + QStringLiteral("“");
    Label3.setCaption(QStringLiteral("Rennen ") + num::plainNumberText(n) + QLatin1Char(' ')
                      + named + QStringLiteral(" durch die Kopie ersetzen?"));
    Label3.setVisible(true);
    Command2.setVisible(true);
    Command3.setVisible(true);
    Command3.SetFocus();
}

void CupKopie::HideQuestion()
{
    Label3.setVisible(false);
    Command2.setVisible(false);
    Command3.setVisible(false);
}

namespace {

// The copy onto race n; the race window's list then names it.
void writeCopy(CupKopie &f, std::int32_t n)
{
    // A checked Check1 carries start numbers and times along, and Form4's Text2 text is passed
    // into the copy. The race list is refilled only when writing succeeds, but the window closes
    // either way.
    if (WriteRaceCopy(n, f.Check1.Value() != 0, form<Form4>().Text2.Text()))
        FillRaceList();
    f.Unload();
}

} // namespace

void CopyRace()
{
    CupKopie &f = form<CupKopie>();
    const std::int32_t n = RaceCopyNumber(f.Text2.Text());
    // A number that the check turns into 0 closes the window without writing anything.
    if (n == 0) {
        f.Unload();
        return;
    }
    // Copied onto itself, the race would lose its times.
    if (n == Race.ActiveRaceNo) {
        f.HideQuestion();
        beep();
        return;
    }
    QString name;
    // A target that holds a name or entries is only replaced after "JA"; until then nothing is
    // written.
    if (RaceHoldsData(n, &name)) {
        f.ShowQuestion(n, name);
        return;
    }
    writeCopy(f, n);
}

void CopyRaceConfirmed()
{
    CupKopie &f = form<CupKopie>();
    // The question is hidden first, so even a refusal below leaves no stale question on screen.
    f.HideQuestion();
    const std::int32_t n = RaceCopyNumber(f.Text2.Text());
    if (n == 0) {
        f.Unload();
        return;
    }
    // The number is checked again, because the current race may not be copied onto itself.
    if (n == Race.ActiveRaceNo) {
        beep();
        return;
    }
    writeCopy(f, n);
}
