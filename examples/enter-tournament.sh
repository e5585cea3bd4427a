#!/bin/bash
# Enters a whole tournament with the command-line tool, as a registration system or a club's script
# would: three venues with their courts, four events with a main draw each, sixty players with their
# entries and partners, the fees; then it generates the draws, schedules every match and checks the
# first players in.
#   examples/enter-tournament.sh FILE       (CLI=build/bin/matchwright-cli by default)
set -euo pipefail
cli=${CLI:-build/bin/matchwright-cli}
file=$1

"$cli" new "$file" --name "Spring Open" --force >/dev/null

for venue in "Riverside Club" "Town Hall" "School Gym"; do
    id=$("$cli" venue add "$file" --field "Name=$venue" --field "Information=Parking behind the hall")
    for court in 1 2 3; do
        "$cli" court add "$file" --venue "$id" --field "Name=Court $court" >/dev/null
    done
done

# Each add prints the new identifier alone, so a script can keep it.
add_event() {
    "$cli" event add "$file" --field "Name=$1" --field "EventType=$2" --field "StartDate=$3"
}
mens_singles=$(add_event "Men's Singles" 1 "2027-05-01 09:00")
womens_singles=$(add_event "Women's Singles" 2 "2027-05-01 09:00")
mens_doubles=$(add_event "Men's Doubles" 3 "2027-05-01 13:00")
mixed_doubles=$(add_event "Mixed Doubles" 5 "2027-05-02 09:00")
for event in "$mens_singles" "$womens_singles" "$mens_doubles" "$mixed_doubles"; do
    "$cli" draw add "$file" --event "$event" --field Name=Main >/dev/null
done

"$cli" cost add "$file" --field "Name=First event" --field Amount=20 --field EventNumber=1 >/dev/null
"$cli" cost add "$file" --field "Name=Second event" --field Amount=10 --field EventNumber=2 >/dev/null
"$cli" cost add "$file" --field "Name=Dinner" --field Amount=15 --field Multiple=1 >/dev/null

men=()
women=()
for i in $(seq 1 30); do
    men+=("$("$cli" player add "$file" --field "FirstName=Adam$i" --field LastName=Smith --field Sex=1 \
        --field Club=Riverside --field BirthDate=1990-03-$(printf %02d "$i"))")
    women+=("$("$cli" player add "$file" --field "FirstName=Beth$i" --field LastName=Jones --field Sex=0 \
        --field Club=Town --field BirthDate=1992-07-$(printf %02d "$i"))")
done

for i in $(seq 0 29); do
    "$cli" entry add "$file" --event "$mens_singles" --player "${men[$i]}" >/dev/null
    "$cli" entry add "$file" --event "$womens_singles" --player "${women[$i]}" >/dev/null
done
"$cli" entry add "$file" --event "$mens_singles" --player "${men[0]}" --rank 1 2>/dev/null &&
    echo "A player was entered twice" >&2 && exit 1
for i in $(seq 0 2 19); do
    "$cli" entry add "$file" --event "$mens_doubles" --player "${men[$i]}" --partner "${men[$((i + 1))]}" >/dev/null
done
for i in $(seq 0 15); do
    "$cli" entry add "$file" --event "$mixed_doubles" --player "${women[$i]}" --partner "${men[$i]}" >/dev/null
done

"$cli" generate "$file" --random-seed 7 >/dev/null
"$cli" schedule "$file" >/dev/null

for i in $(seq 0 9); do
    "$cli" checkin "$file" --player "${men[$i]}" --checked-in 1 --paid 1 --amount 30 --payment-type Cash \
        --paid-date 2027-05-01 >/dev/null
done
