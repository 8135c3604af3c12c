# The join as an awk script: every record of A (the first file) takes the
# first record of B (the second file) with the same key that no earlier
# record of A took; then the records of B that joined nothing, with empty
# columns for A's fields.
# Usage: awk -F, -f pair_first_unused.awk b.csv a.csv
BEGIN { OFS = "," }
{ sub(/\r$/, "") }
FNR == NR {
  nb++
  line[nb] = $0
  rank[nb] = ++count[$1]
  row[$1, count[$1]] = nb
  if (NF > kb) kb = NF
  next
}
{
  key = $1
  ka = NF
  out = $0
  if (used[key] < count[key]) {
    j = row[key, ++used[key]]
    rest = line[j]
    sub(/^[^,]*/, "", rest)
    out = out rest
  } else {
    for (c = 2; c <= kb; c++) out = out ","
  }
  print out ","
}
END {
  # A's fields after the key stand as empty columns.
  gap = ""
  for (c = 2; c <= ka; c++) gap = gap ","
  for (j = 1; j <= nb; j++) {
    key = line[j]
    sub(/,.*/, "", key)
    if (rank[j] > used[key]) {
      rest = substr(line[j], length(key) + 2)
      print key "," gap (rest == "" ? "" : rest ",")
    }
  }
}
