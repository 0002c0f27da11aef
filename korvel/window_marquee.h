#pragma once

#include <initializer_list>

namespace korvel {

// The running text of the status strip: two copies of it, Label7 and Label8,
// as left edges in twips from the strip's left edge. Each 20 ms tick moves
// them 10 twips to the left through the 3585-twip strip; a copy that has left
// it by its own width (3990) re-enters on the right.
struct Marquee {
    static constexpr int stepTwips = 10;
    static constexpr int leftLimit = -3885;
    static constexpr int reentry = 3685;

    int label7Left = -100;
    int label8Left = reentry;

    void step()
    {
        for (int *left : {&label7Left, &label8Left}) {
            *left -= stepTwips;
            if (*left <= leftLimit)
                *left = reentry;
        }
    }
};

}  // namespace korvel
