// How printed texts fit their cells: made smaller before they are cut, cut
// so that the end that tells them apart survives, and never leaving a stray
// blank, comma or hyphen before the cut's mark. The shared routine first,
// then the lists' class cells and bands, the cover sheet's and a list
// page's heading.
#include <QSet>

#include "EntryListFixture.h"
#include "PageCheck.h"
#include "lists/AlphabeticalList.h"
#include "lists/CoverSheet.h"
#include "lists/NotClassifiedList.h"
#include "lists/ParticipantList.h"
#include "lists/PrintHelpers.h"
#include "lists/ResultList.h"
#include "lists/SecondRunStartList.h"

namespace {

// Fixture built on EntryListTest that adds a font setter for the shared printer and a filter over
// the recorded print operations in rec.
class TextFittingTest : public EntryListTest {
protected:
    // Sets every font property of the printer at once, so that widths measured afterwards do not
    // depend on what an earlier print left behind. Bold and italic are reset to off unless asked
    // for.
    static void arial(double size, bool bold = false, bool italic = false)
    {
        Printer &p = printer();
        p.FontName = QStringLiteral("Arial");
        p.FontSize = size;
        p.FontBold = bold;
        p.FontItalic = italic;
    }

    // Every text op of the recording that lies at x below the heads.
    std::vector<PrintOp> textsAtX(double x) const
    {
        std::vector<PrintOp> found;
        // Positions are compared within 1e-6 rather than exactly, so a column whose x comes out of
        // arithmetic still matches. The y > 40 condition is what leaves out the heads.
        for (const PrintOp &op : rec->ops)
            if (op.kind == PrintOp::Kind::Text && std::abs(op.x - x) < 1e-6 && op.y > 40)
                found.push_back(op);
        return found;
    }
};

// Two designations of 56 characters that differ only at their end, as a
// class's women and men do.
const QString Women = QStringLiteral("Kinder U8 Mädchen/Buben Wömmelsdorf-Mühlwälder weiblich");
// Both share everything up to their last word, so any cut that keeps only the start would print
// them alike. The middle-cut case uses them as two members of one kind.
const QString Men = QStringLiteral("Kinder U8 Mädchen/Buben Wömmelsdorf-Mühlwälder männlich");

} // namespace

// The widths at 24 pt and 8 pt are measured once and the cases are built from them. For example, a
// room of at24 - 0.1 cannot hold the text at 24 pt but already holds it at 23 pt. A room of at8 -
// 5 holds it at no size down to 8 pt, so the text is cut at 8 pt.
TEST_F(TextFittingTest, FitTextShrinksOnePointAtATimeAndCutsOnlyAtTheSmallestSize)
{
    const QString text = QStringLiteral("Wintersportverein Bad Hofgastein-Dorfgastein e.V.");
    arial(24);
    Printer &p = printer();
    const double at24 = p.TextWidth(text);
    p.FontSize = 8;
    const double at8 = p.TextWidth(text);

    struct Case {
        const char *what;
        double start, width, min;
        CutMark cut;
    };
    // In the 6.5 case the room equals the text's width at 6.5 pt, taken as scaled from 8 pt.
    // Stepping down from 9 pt, neither 8 nor 7 fits, so the last step must land on 6.5 and not on
    // 6. In the last case the start of 6 is already below the minimum of 8 and stays at 6.
    const Case cases[] = {
        {"fits as it is", 24, at24, 8, CutMark::End},
        {"a little too wide", 24, at24 - 0.1, 8, CutMark::End},
        {"half as wide", 24, at24 / 2, 8, CutMark::End},
        {"fits just at the smallest size", 24, at8, 8, CutMark::End},
        {"too wide even there, cut at the end", 24, at8 - 5, 8, CutMark::End},
        {"too wide even there, cut in the middle", 24, at8 - 5, 8, CutMark::Middle},
        {"the last step goes to the smallest size", 9, at8 * 6.5 / 8, 6.5, CutMark::Middle},
        {"a size below the smallest is not made larger", 6, at8 / 2, 8, CutMark::End},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        p.FontSize = c.start;
        const FittedText f = FitText(text, c.width, c.min, c.cut);
        // FitText reports a size but must leave the printer's own size untouched. The next line
        // sets the reported size explicitly, and only so that the width can be measured.
        EXPECT_EQ(p.FontSize, c.start);   // left as it was
        p.FontSize = f.size;
        EXPECT_LE(p.TextWidth(f.text), c.width + 1e-9);
        if (f.text == text) {
            // The largest size of the steps that fits.
            EXPECT_GE(f.size, c.min);
            if (f.size < c.start) {
                // One step larger, capped at the start size, must no longer fit; this proves the
                // size returned is the largest of the steps. For the case of at24 - 0.1, the
                // result is 23 pt, and at 24 pt the text is wider than the room.
                p.FontSize = std::min(c.start, f.size + 1);
                EXPECT_GT(p.TextWidth(text), c.width);
            }
        } else {
            // Cut only at the smallest size.
            EXPECT_EQ(f.size, std::min(c.start, c.min));
            if (c.cut == CutMark::End)
                EXPECT_TRUE(IsMarkedCutOf(f.text, text)) << f.text.toStdString();
            else
                EXPECT_TRUE(IsMiddleCutOf(f.text, text, 4)) << f.text.toStdString();
        }
    }
    p.FontSize = 24;
    EXPECT_EQ(FitText(text, at24 - 0.1, 8).size, 23);
    EXPECT_EQ(FitText(text, at8 - 5, 8).size, 8);
}

TEST_F(TextFittingTest, ACutLeavesNoBlankCommaOrHyphenBeforeItsMark)
{
    arial(9);
    Printer &p = printer();
    struct Case {
        QString text, upTo, printed;
    };
    // Each cut where the room ends right after the punctuation.
    const Case cases[] = {
        {QStringLiteral("EGGER Wilhelmine-Marie-Theres"), QStringLiteral("EGGER Wilhelmine-Marie-."),
         QStringLiteral("EGGER Wilhelmine-Marie.")},
        {QStringLiteral("ÖLLINGER Josef, USC Bad Hofgastein-Dorf"),
         QStringLiteral("ÖLLINGER Josef, USC Bad Hofgastein-."),
         QStringLiteral("ÖLLINGER Josef, USC Bad Hofgastein.")},
        {QStringLiteral("HUBER Anna, SC Berg"), QStringLiteral("HUBER Anna,."),
         QStringLiteral("HUBER Anna.")},
        {QStringLiteral("Jugend U18/U21"), QStringLiteral("Jugend U18/."),
         QStringLiteral("Jugend U18.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.printed.toStdString());
        // The room is measured with the mark already in place, so it ends exactly after the
        // punctuation. FitToWidth must drop that punctuation and put the mark straight after the
        // word before it. As the Jugend case shows, a slash goes as well.
        const double width = p.TextWidth(c.upTo);
        const QString cut = FitToWidth(c.text, width);
        EXPECT_EQ(cut, c.printed);
        EXPECT_TRUE(IsMarkedCutOf(cut, c.text));
    }
}

// The name and the club are built from narrow letters, so the cells run out of characters before
// they run out of width.
TEST_F(TextFittingTest, ACharacterLimitLeavesNoHyphenAtItsCut)
{
    // Narrow letters: 26 characters fit the cell, and the 26th is a hyphen.
    const QString name = QStringLiteral("Lili Illi-Lili-Illi-Lilli-Tilli");
    // The 20th character a comma, the 25th a hyphen.
    const QString club = QStringLiteral("Illi Lilli Tilli Li,Illi-Lill");
    add({.name = name, .t1 = 50, .clubs = {addClub(club), 0, 0}});
    // The limit of 26 ends on a hyphen, which is dropped, leaving 25 characters. A limit longer
    // than the text returns the whole text.
    EXPECT_EQ(FirstChars(name, 26), QStringLiteral("Lili Illi-Lili-Illi-Lilli"));
    EXPECT_EQ(FirstChars(name, 99), name);
    struct Case {
        const char *list;
        void (*print)();
        const char *club;   // 25 or 20 characters
    };
    // The alphabetical list's club limit ends on the hyphen and the result list's on the comma, so
    // each printed club loses that punctuation as well.
    for (const Case &c : {Case{"alphabetical list", PrintAlphabeticalList, "Illi Lilli Tilli Li,Illi"},
                          Case{"result list", PrintResultList, "Illi Lilli Tilli Li"}}) {
        SCOPED_TRACE(c.list);
        rec->clear();
        c.print();
        // Exactly one name is printed at x 34, and it has been shortened by the same character
        // rule.
        ASSERT_EQ(textsAtX(34).size(), 1u);
        EXPECT_EQ(textsAtX(34)[0].text, QStringLiteral("Lili Illi-Lili-Illi-Lilli"));
        QStringList clubs;
        // Column 79 holds both the clubs and the italic band texts, so only the upright operations
        // are collected.
        for (const PrintOp &op : textsAtX(79))
            if (!op.italic)   // not the band
                clubs << op.text;
        EXPECT_EQ(clubs, QStringList{QString::fromUtf8(c.club)});
    }
}

TEST_F(TextFittingTest, AMiddleCutKeepsTheEndThatTellsTextsApart)
{
    arial(9);
    Printer &p = printer();
    const QString groups[] = {QStringLiteral("Gruppe WÄMM Wömmelsdorfer Mühlwälder 1"),
                              QStringLiteral("Gruppe WÄMM Wömmelsdorfer Mühlwälder 2"),
                              QStringLiteral("Gruppe WÄMM Wömmelsdorfer Mühlwälder 12")};
    // However narrow the cell, the end kept reaches back to where a text
    // differs from the others of its kind.
    const std::vector<QString> kind = {Women, Men, groups[0], groups[1], groups[2]};
    // Five distinct outputs at each width show that every cut kept an end that tells it apart,
    // even at 15.
    for (double width : {60.0, 30.0, 15.0}) {
        SCOPED_TRACE(width);
        QSet<QString> printed;
        for (const QString &whole : {Women, Men, groups[0], groups[1], groups[2]}) {
            const QString cut = FitToWidthMiddle(whole, width, kind);
            EXPECT_LE(p.TextWidth(cut), width + 1e-9);
            EXPECT_TRUE(IsMiddleCutOf(cut, whole, 2)) << cut.toStdString();
            printed.insert(cut);
        }
        EXPECT_EQ(printed.size(), 5);
    }
    // A band's text ends in a blank: the end kept still reaches back past it
    // to where the texts differ.
    const std::vector<QString> bands = {
        QStringLiteral("Gruppe WÄMM Wömmelsdorfer Nord Mühlwälder Skiclub 1921"),
        QStringLiteral("Gruppe WÄMM Wömmelsdorfer Süd Mühlwälder Skiclub 1921")};
    for (double width : {70.0, 55.0}) {
        SCOPED_TRACE(width);
        // The two band texts differ only at Nord/Süd and share the whole tail after it, including
        // the trailing blank. The ends kept must therefore reach back past that shared tail, or
        // both would print alike.
        const QString north = FitToWidthMiddle(bands[0] + u' ', width, bands);
        const QString south = FitToWidthMiddle(bands[1] + u' ', width, bands);
        EXPECT_NE(north, south) << north.toStdString();
    }
    // What fits stays whole; nothing at all fits in no room.
    EXPECT_EQ(FitToWidthMiddle(Women, 1000), Women);
    EXPECT_EQ(FitToWidthMiddle(Women, 0), QString());
}

// Three classes of different lengths are given one not-classified entry each, so that each row has
// a class cell at x 125 that must be shrunk to fit before the next cell at 145.
TEST_F(TextFittingTest, NotClassifiedList_TheClassShrinksBeforeTheGuestMark)
{
    const QString classes[] = {QStringLiteral("Allgemeine Klasse"),
                               QStringLiteral("Jugend U18/U21"),
                               QStringLiteral("Altersklasse Ü40")};
    for (int k = 0; k < 3; ++k) {
        Race.ClassNames[k + 1] = classes[k];
        add({.name = QStringLiteral("LÄUFER %1").arg(k), .status1 = 1, .startNo = k + 1,
             .klass = k + 1});
    }
    PrintNotClassifiedList();

    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const PrintOp *cell = TextOnLine(*rec, 125, rowY(k + 1));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text, classes[k]);
        EXPECT_LT(cell->fontSize, 9);
        EXPECT_GE(cell->fontSize, LegibleCellSize);
        // On the baseline of the row's 9 pt texts.
        arial(9);
        // The baseline is measured at the row's 9 pt. The smaller class text must sit lower by the
        // difference in ascent, so that its baseline meets the row's.
        const double rowBaseline = rowY(k + 1) + printer().TextAscent();
        printer().FontSize = cell->fontSize;
        EXPECT_NEAR(cell->y + printer().TextAscent(), rowBaseline, 1e-6);
        EXPECT_LE(cell->x + cell->width, 144 + 1e-9);
        // The next cell of the row prints in the row's size again.
        EXPECT_EQ(textAt(145, rowY(k + 1))->fontSize, 9);
    }
    EXPECT_TRUE(PagesAreClean(*rec));
}

TEST_F(TextFittingTest, ClassCellsOfTheStartAndAlphabeticalListsKeepTheirEnds)
{
    // Fit when smaller.
    const QString women = QStringLiteral("Kinder U8 Mädchen/Buben weiblich");
    const QString men = QStringLiteral("Kinder U8 Mädchen/Buben männlich");
    Race.ClassDesignations[1] = women;
    Race.ClassDesignations[2] = men;
    // Too wide even at the smallest size: cut in the middle.
    const QString wideWomen = WidestText(QStringLiteral("Damen "), 60) + QStringLiteral(" weiblich");
    const QString wideMen = WidestText(QStringLiteral("Damen "), 60) + QStringLiteral(" männlich");
    Race.ClassDesignations[3] = wideWomen;
    Race.ClassDesignations[4] = wideMen;
    for (int cell = 1; cell <= 4; ++cell)
        add({.name = QStringLiteral("LÄUFER %1").arg(cell), .t1 = 50.0 + cell, .order = cell,
             .startNo = cell});
    const QString designations[] = {women, men, wideWomen, wideMen};

    struct Case {
        const char *list;
        void (*print)();
        double x, nextX;
    };
    // x is the class column and nextX the column after it; each cell must end at least 1 before
    // nextX.
    for (const Case &c : {Case{"start list", PrintSecondRunStartList, 110, 170},
                          Case{"alphabetical list", PrintAlphabeticalList, 130, 190}}) {
        SCOPED_TRACE(c.list);
        rec->clear();
        c.print();
        const std::vector<PrintOp> cells = textsAtX(c.x);
        ASSERT_EQ(cells.size(), 4u);
        QSet<QString> printed;
        for (const PrintOp &cell : cells) {
            EXPECT_GE(cell.fontSize, LegibleCellSize);
            EXPECT_LE(cell.x + cell.width, c.nextX - 1 + 1e-9);
            EXPECT_TRUE(cell.text.endsWith(QStringLiteral("weiblich"))
                        || cell.text.endsWith(QStringLiteral("männlich")))
                << cell.text.toStdString();
            bool ofOne = false;
            for (const QString &d : designations)
                ofOne = ofOne || cell.text == d || IsMiddleCutOf(cell.text, d, 8);
            EXPECT_TRUE(ofOne) << cell.text.toStdString();
            printed.insert(cell.text);
        }
        EXPECT_EQ(printed.size(), 4);
        // The two that fit when smaller are printed whole.
        EXPECT_TRUE(printed.contains(women) && printed.contains(men));
        EXPECT_TRUE(PagesAreClean(*rec));
    }
}

TEST_F(TextFittingTest, BandsThatDifferNeverPrintAlike)
{
    const QString wide = WidestText(QStringLiteral("Gruppe WÄMM "), 70);
    struct Case {
        const char *what;
        int byClass;
        void (*print)();
        double textX;
    };
    for (const Case &c : {Case{"result list, classes", 1, PrintResultList, 79},
                          Case{"participant list, classes", 1, PrintParticipantList, 79},
                          Case{"result list, groups", 0, PrintResultList, 79},
                          Case{"participant list, groups", 0, PrintParticipantList, 79}}) {
        SCOPED_TRACE(c.what);
        // Switches the bands between class designations and group names.
        Rec.EvalByClass = c.byClass;
        for (int k = 1; k <= 6; ++k) {
            // Odd slots end in weiblich and even slots in männlich, each followed by its number,
            // so all six differ only after the same wide start.
            Race.ClassDesignations[k] = k % 2 ? wide + QStringLiteral(" weiblich %1").arg(k)
                                              : wide + QStringLiteral(" männlich %1").arg(k);
            Race.GroupNames[k] = wide + QStringLiteral(" Mühlwälder %1").arg(k);
        }
        // The entries persist across the passes of the loop, so the six athletes are added only on
        // the first pass, when slot 1 is still empty.
        if (Race.SlotAthleteId[1] == 0)
            for (int k = 1; k <= 6; ++k)
                add({.name = QStringLiteral("LÄUFER %1").arg(k), .t1 = 50.0 + k, .order = k,
                     .startNo = k, .group = k});
        rec->clear();
        c.print();

        QSet<QString> printed;
        for (const PrintOp &op : textsAtX(c.textX)) {
            // The italic operations are the band texts; the upright ones are skipped.
            if (!op.italic)
                continue;   // the club cells of the rows
            EXPECT_GE(op.fontSize, LegibleCellSize);
            printed.insert(op.text);
        }
        EXPECT_EQ(printed.size(), 6);
        EXPECT_TRUE(PagesAreClean(*rec));
    }
}

TEST_F(TextFittingTest, AListHeadsRaceNameIsCutOnlyBelowALegibleSize)
{
    // Two hundred wide letters keep the name too wide even at LegibleHeadSize. It must therefore
    // shrink exactly to that size, be cut with a mark, and end within 110 of its start at x 22.
    const QString name = QStringLiteral("Bezirkscup ") + QString(200, QLatin1Char('W'));
    Rec.RaceName = name;
    add({.name = QStringLiteral("LÄUFER"), .status1 = 1});
    PrintNotClassifiedList();
    const PrintOp *head = textAt(22, 12);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->fontSize, LegibleHeadSize);
    EXPECT_TRUE(IsMarkedCutOf(head->text, name, 11)) << head->text.toStdString();
    EXPECT_LE(head->x + head->width, 22 + 110 + 1e-9);
    EXPECT_TRUE(PagesAreClean(*rec));
}
