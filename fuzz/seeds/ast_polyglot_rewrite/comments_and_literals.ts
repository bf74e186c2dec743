\
S\
./s\
ts\
import a from 'a';
/**
 * import b from 'b';
 */
const t = `
import c from 'c';
${`x${f({})}`}`;
const q = /'[/*]/g / 2;
if (q) /`/.test(s);
let u: S;
