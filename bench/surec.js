'use strict';
// What the benchmarks read about a program's processes from /proc.
const fs = require('node:fs');

// Every process below `kok` (itself included).
function agac(kok) {
  const cocuklar = new Map();
  for (const ad of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(ad)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${ad}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!cocuklar.has(ppid)) cocuklar.set(ppid, []);
      cocuklar.get(ppid).push(Number(ad));
    } catch { /* gone meanwhile */ }
  }
  const hepsi = [];
  const yigin = [kok];
  while (yigin.length) {
    const p = yigin.pop();
    hepsi.push(p);
    yigin.push(...(cocuklar.get(p) || []));
  }
  return hepsi;
}

// User and system CPU time of the processes, in clock ticks (USER_HZ, 100 a second).
function cpuTik(pidler) {
  let t = 0;
  for (const p of pidler) {
    try {
      const stat = fs.readFileSync(`/proc/${p}/stat`, 'utf8');
      const alan = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      t += Number(alan[11]) + Number(alan[12]);
    } catch { /* gone meanwhile */ }
  }
  return t;
}

module.exports = { agac, cpuTik };
