// Charges a customer's card and issues refunds through the Stripe SDK.
import Stripe from 'stripe';

const stripe = new Stripe(process.env.STRIPE_SECRET_KEY ?? '', { apiVersion: '2024-06-20' });

export async function chargeOrder(customerId: string, amountCents: number): Promise<string> {
  const intent = await stripe.paymentIntents.create({
    amount: amountCents,
    currency: 'usd',
    customer: customerId,
    confirm: true,
  });
  return intent.id;
}

export async function refundOrder(paymentIntentId: string): Promise<void> {
  await stripe.refunds.create({ payment_intent: paymentIntentId });
}

// Webhooks arrive from https://api.stripe.com with a signature header.
export function verifyWebhook(payload: string, signature: string, secret: string): Stripe.Event {
  return stripe.webhooks.constructEvent(payload, signature, secret);
}
