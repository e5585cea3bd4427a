#include "unit/results/ResultFixture.h"
