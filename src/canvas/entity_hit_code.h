#pragma once
// Where a point lies on a canvas object: the results of the hit test and the
// marker numbers of the selection markers. Lines use only the body, the start
// (top-left) and the end (bottom-right) codes.

enum EntityHitCode : int {
    HitNone = 0,
    HitBody = 1,
    HitTopLeft = 2,
    HitTopMiddle = 3,
    HitTopRight = 4,
    HitBottomLeft = 5,
    HitBottomMiddle = 6,
    HitBottomRight = 7,
    HitLeftMiddle = 8,
    HitRightMiddle = 9,
};
