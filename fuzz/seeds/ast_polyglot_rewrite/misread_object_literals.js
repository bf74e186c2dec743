\
S\
./s\
js\
import a from 'a';
const o = x ? {} : {} / 2; const p = { a: {} / 2 };
const q = o.void {} / 2;
const d = await r.json();
