// The checks of the page's tests: each printed as it passes or fails, with
// what was seen when it fails, and the tally at the end.
'use strict';

let passed = 0;
let failed = 0;

function check(what, ok, detail) {
  if (ok) {
    ++passed;
    console.log(`ok   ${what}`);
  } else {
    ++failed;
    console.log(`FAIL ${what}${detail ? `\n     ${String(detail).replace(/\n/g, '\n     ')}` : ''}`);
  }
  return ok;
}

// Prints the tally and ends the test: status 0 when every check passed.
function finish() {
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

// The options a test was started with: --name value pairs.
function parseArguments(list, needed, usage) {
  const options = {};
  for (let i = 0; i + 1 < list.length; i += 2) options[list[i].replace(/^--/, '')] = list[i + 1];
  for (const name of needed) {
    if (!options[name]) throw new Error(`usage: ${usage}`);
  }
  return options;
}

const rowsText = (rows) => (rows || []).map((row) => `|${row}`).join('\n');

module.exports = { check, finish, parseArguments, rowsText };
