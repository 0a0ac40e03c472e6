#pragma once
#include <QString>

// Start-up values of the program and the window-position file. The main
// window's load runs them in this order (Form1.cpp).

// Product name, version and the data-directory prefix.
void SetProductAndDataDir();
// Removes the temporary files that saves cut off by a crash left (the
// program's own names and ".tmp"), except those of a race set whose marker
// still stands.
void RemoveLeftoverTemporaries();
// Seeds the random generator from the clock.
void SeedRandomGenerator();
// Reads TopLeft.dat when it exists (false when it does not or cannot be
// read; a beep says the latter).
bool ReadWindowPositions();
// Rewrites TopLeft.dat: Top and Left of window slots 1..60.
void SaveWindowPositions();
// Year of the date 180 days after today, minus 2015.
void ComputeSeasonYearOffset();
// The 20 standard age classes of the season.
void LoadStandardClassTable();
void SetStatusNames();
void SetColourTable();
// The organisation's name: the first line of Organisation.dat ("" without it).
void ReadOrganisationName();

QString OrganisationFileName();
