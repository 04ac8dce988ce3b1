#pragma once

namespace vello {

struct JobInputs;

// The dispatch rows of the label sheets (options 8 to 13) and the cards (26, 27).

// Layouts: they draw from the job's inputs and ask nothing.
void pictureLabelsJob(JobInputs &in);   // 8, 9, 12
void addressLabelsJob(JobInputs &in);   // 10
void oneAddressLabelJob(JobInputs &in); // 11
void priceLabelsJob(JobInputs &in);     // 13
void christmasCardsJob(JobInputs &in);  // 26
void postcardBacksJob(JobInputs &in);   // 27

// Preparations; false ends the press without printing.
bool askAddresses(JobInputs &in);        // 10: the address dialog
bool askLabelAndAddress(JobInputs &in);  // 11: the label number, then the address dialog
bool askPrice(JobInputs &in);            // 13: the price prompt

// The cells of the ready-made sheet an option prints on, for choosing the
// first one (options 8, 9, 10, 12, 13, 14, 47); 0 for every other option.
int sheetCells(int option);

} // namespace vello
