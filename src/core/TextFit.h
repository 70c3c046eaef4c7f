#pragma once

struct TextField;

// Sets `field.size` to the size at which its text fills a box of `w` by `h`
// pixels, measured as MeasureText lays the field out: from 5, jumps by the
// smaller of the box-to-text ratios while a jump gains more than a point,
// then steps of one up while the text fits and below 1000, and of one down
// while it does not and above 5. So the size is the largest that fits, never
// below 5 (a text too wide at 5 stays at 5, overflowing the box), and may
// pass 1000 only by a jump that fits.
void FitTextSize(TextField& field, double w, double h);
