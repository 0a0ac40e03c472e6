#include "CoverSheet.h"

#include "platform/Redraw.h"
#include "race/Form21.h"

void PrintCoverSheet()
{
    // Loading the banner window reads its pictures: the hourglass from the
    // start.
    const HourglassWhile hourglass;
    PrintCoverSheetPage(form<Form21>().BannerRows());
}
