// The change masks of the data layer's compare operations are built with
// setBits: it ORs `bits` into `mask`.
#pragma once

void setBits(unsigned int& mask, unsigned int bits);
