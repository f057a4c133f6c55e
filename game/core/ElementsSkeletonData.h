#pragma once
// The skeleton data and atlases every state that shows skeletons registers in the shared
// skeletal factory (PlinkPlink::dbFactory) under "elements", where absent: the data parsed from
// the object asset "elements_db_ske" and the three atlases "elements_screens-0",
// "elements_gameplay-0" and "elements_tutorial-0". A missing asset is a log line; the states
// then build no skeleton from it.
void registerElementsSkeletonData();
